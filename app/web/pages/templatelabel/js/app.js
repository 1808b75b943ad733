// Starts the page once every route script has registered itself.
TessraRouter.start();
