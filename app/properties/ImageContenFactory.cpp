/*
 * Gives the picture editor factory its parent and translated caption.
 */
#include "ImageContenFactory.h"

ImageContenFactory::ImageContenFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString ImageContenFactory::caption() const
{
    return tr("Align Mode");
}
