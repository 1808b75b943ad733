/*
 * Records every emission of chosen signals of one object as text lines such as "name(arg,arg)", so
 * tests can compare them. The constructor makes one QSignalSpy per matching signal. record walks
 * the spies in method order, so lines are grouped by signal rather than interleaved by time.
 */
#pragma once

#include <QJsonDocument>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace {

QString json(const QVariant &value)
{
    // Map-like values other than strings become compact JSON such as {"a":1}; everything else uses
    // QVariant's own text form.
    if (value.canConvert<QVariantMap>() && value.type() != QVariant::String)
        return QString::fromUtf8(QJsonDocument::fromVariant(value.toMap()).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Everything the named signals of one object emit, as "signal(argument, ...)".
class SignalRecorder
{
public:
    SignalRecorder(QObject *object, const QStringList &signalNames)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting at methodOffset limits the search to methods declared by the object's most
        // derived class, so inherited signals are skipped.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // The "2" prefix is what the SIGNAL() macro adds, which lets QSignalSpy take a
            // signature built at run time. Overloads that share a name each get their own spy.
            if (method.methodType() == QMetaMethod::Signal && signalNames.contains(method.name()))
                m_spies.push_back({QString::fromLatin1(method.name()),
                                   std::make_unique<QSignalSpy>(object, ("2" + method.methodSignature()).constData())});
        }
    }

    QStringList record() const
    {
        QStringList lines;
        for (const auto &entry : m_spies)
            for (const QList<QVariant> &call : *entry.second) {
                QStringList arguments;
                for (const QVariant &argument : call)
                    arguments << json(argument);
                lines << entry.first + "(" + arguments.join(",") + ")";
            }
        return lines;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace
