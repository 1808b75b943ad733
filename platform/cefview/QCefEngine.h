#pragma once

#include <memory>

class QCefOriginPolicy;
class QWebEngineProfile;

// The browser engine behind every page view: the process settings it needs
// before the application object exists, and the page factory that gives each
// view an engine page under one off-the-record profile.
class QCefEngine
{
public:
    // Before the QApplication: contexts shared with the engine, and the
    // sandbox off only for root, whom Chromium's sandbox refuses.
    static void prepareApplication();
    // Installs the engine page for every view made from now on.
    static void install(const QCefOriginPolicy &policy);
    static void uninstall();
    static QWebEngineProfile *profile();
    static std::shared_ptr<const QCefOriginPolicy> policy();
};
