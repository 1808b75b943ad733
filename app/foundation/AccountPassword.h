#pragma once

#include <QString>

// A remembered sign-in. The password never lies in a file: it is kept by the
// desktop's secret service, or not at all.
struct AccountPassword
{
    QString account;
    QString password;
};
