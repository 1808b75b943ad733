#pragma once

class IPrefStoreService;
class QCefOriginPolicy;

// Puts the browser engine behind every page view, with the addresses that may
// talk to the program: our pages beside the program, the compiled-in editor,
// the configured cloud server and page addresses; and the configured CA.
class WebPageSetup
{
public:
    // Before the QApplication.
    static void prepareApplication();
    // Once the services are loaded.
    static void install();
    static QCefOriginPolicy originPolicy();
    // The option service, null before the services are loaded.
    static IPrefStoreService *prefStore();
};
