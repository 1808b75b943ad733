#pragma once

#include <QObject>
#include <QString>

// The texts and pictures by which the product presents itself.
class OEMManager : public QObject
{
    Q_OBJECT

public:
    static OEMManager *instance();

    QString getProductName() const;
    QString getServiceProvider() const;
    QString getCompanyName() const;
    // An absolute web address ending in "/".
    QString getWebsite() const;
    QString getLogoPath() const;
    // The base of shared-file links: empty, so a link starts with the file id.
    QString getFileShareUrl() const;
    // The start-page picture of a language code.
    QString getStartPagePath(int language) const;

private:
    OEMManager();
};
