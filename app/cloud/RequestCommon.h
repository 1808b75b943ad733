#pragma once

#include <QString>

// The identification every page of the cloud service is opened with: model,
// version, machine identity, language, equipment kind, channel and, when the
// account has one, the machine code. A query text without a leading separator;
// empty when the context or a service it reads is missing.
QString getRequestCommonQuery();
