#pragma once

class IPrefStoreService;
class QCefOriginPolicy;

// Puts the browser engine behind every page view, with the addresses that may
// talk to the program (WebPagePolicy). The engine itself starts with the first
// page a view makes, not at start-up: a window shows before any of its work.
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
