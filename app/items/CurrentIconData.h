#pragma once

#include <QByteArray>

// The Base64 PNG of the icon last clicked or dragged in the icon picker: the
// picker's page view writes it, the icon tool and a drop on the label read it.
// The GUI thread's alone.
extern QByteArray currentIconData;
