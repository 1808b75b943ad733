#pragma once

#include <QJsonObject>
#include <QString>

// The damaged and hostile data files of MakeHostileFiles.py, made once per
// run, and reads of them each in a process of its own (datafile_probe) under
// a time and an address-space bound: a read that crashes, hangs or grows past
// the bound shows as a probe that did not answer.
class HostileDataFiles
{
public:
    // Bounds a read must keep, checked by probe(). Sanitized builds run
    // several times slower and cannot cap their address space.
    static constexpr int addressSpaceMiB = 768;
    static int secondsBound();

    static QString folder();
    static QString path(const QString &name) { return folder() + '/' + name; }

    struct Probe
    {
        bool answered = false; // ended in time, normally, with a report
        qint64 wallMs = 0;
        QString failure;    // why it did not answer
        QJsonObject report; // what datafile_probe printed
    };
    static Probe probe(const QString &path, int addressSpace = addressSpaceMiB);
};
