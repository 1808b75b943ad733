#pragma once

#include <memory>

class IPrefStoreService;
class QCefOriginPolicy;

// The addresses that may talk to the program, without the browser engine: a
// program that never shows a page never loads the engine's libraries.
class WebPagePolicy
{
public:
    // Our pages beside the program, the configured cloud server and page
    // addresses, and the configured CA.
    static QCefOriginPolicy build();
    // The rules the pages are made with; null before WebPageSetup installed them.
    static std::shared_ptr<const QCefOriginPolicy> current();
    static void setCurrent(std::shared_ptr<const QCefOriginPolicy> policy);
    // The option service, null before the services are loaded.
    static IPrefStoreService *prefStore();
};
