#pragma once

#include "BaseCefView.h"

// The icon picker's page view. The page reports a click ("getImg") or the
// start of a drag ("getImgDrag") on one of its pictures by the picture's file
// name; the view takes that picture as the icon to place. Only a bare PNG file
// name of the picker's own picture folder is taken: a page never makes the
// program read another file.
class FontIconView : public BaseCefView
{
    Q_OBJECT
public:
    FontIconView(const QString &url, QWidget *parent = nullptr);

    // "fonticon/iconImages" under the program folder.
    static QString iconFolder();
    // The picture's path for a bare PNG file name lying in the icon folder;
    // empty for any other name.
    static QString iconPath(const QString &fileName);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;

private:
    // Takes the named picture as the current icon; false when the name is refused.
    bool takeIcon(const QVariantList &arguments);
};
