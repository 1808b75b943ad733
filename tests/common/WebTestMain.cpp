#include "TestRegistry.h"
#include "WebTestFixture.h"

#include <QApplication>

// The main of the web tests: the engine's process settings come before the
// application object.
int main(int argc, char *argv[])
{
    WebTestFixture::prepareApplication();
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
