#pragma once

#include <QJsonObject>
#include <QString>

// How every cloud request and page identifies the program, the machine and the
// account. Each builder asks the services afresh and answers empty (or leaves the
// object alone) when the context or the machine identity service is missing.

// The header JSON the HTTPS service turns into request headers: reqTime, model,
// version, equip 3, src 6, equipMeid, equipVersion, macCode and appChannel 11.
QString getRequestCommonJson();

// The identification every page of the cloud service is opened with: model,
// version, machine identity, language, equipment kind, channel and, when the
// account has one, the machine code. A query text without a leading separator;
// empty when the context or a service it reads is missing.
QString getRequestCommonQuery();

// The same parameters with source 2, for callers other than the program's own
// requests.
QString getRequestCommonJsonSource2();
void insertRequestCommonJsonSource2(QJsonObject &object);
// reqTime, model, version (when set), equip, src 2, equipMeid, equipVersion,
// macCode (when set) and appChannel; no language.
QString getRequestCommonQuerySource2();
