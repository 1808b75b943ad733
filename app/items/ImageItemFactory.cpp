#include "ImageItemFactory.h"

#include "IOManager.h"
#include "ImageItem.h"
#include "NetworkServer.h"
#include "NewItemPlacement.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

ImageItemFactory::ImageItemFactory(PaperItem *paper) : m_paper(paper) {}

void ImageItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF position = NewItemPlacement::paperPosition(m_paper, event->scenePos());
    m_property.l = position.x();
    m_property.t = position.y();
    m_property.w = 0;
    m_property.h = 0;
    m_property.zvalue = NewItemPlacement::topZValue(m_paper);
    m_property.image = IOManager::instance()->defaultImagePath();
    // A picture downloaded from the cloud keeps its cloud place and travels
    // inside the document.
    const DownLoadFileInfo download = NetworkServer::getInstance()->getDownloadFileInfo(m_property.image);
    m_property.imgurl = download.url;
    m_property.imgpath.clear(); // the cloud keeps no path for a picture, only its URL
    m_property.embeddocument = !download.url.isEmpty();
    m_property.fill = false;
    // The item makes the Base64 copy from the file it reads.
    m_property.base64.clear();
    m_property.readImageFile = true;

    m_item = new ImageItem(m_paper);
    m_item->initProperty(m_property);
}

void ImageItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void ImageItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    if (!m_item)
        return;
    // The picture fills its box, so its corner lies at the click, and the box
    // lies on the label.
    const QSizeF box = m_item->getDefaultSize();
    const QImage picture = m_item->currentPicture();
    const QSizeF fitted =
        picture.isNull() ? box : ImageItem::targetRect(QRectF(QPointF(), box), picture.size(), false).size();
    const QSizeF minimum = m_item->getMinimumSize();
    m_item->setW(std::max(fitted.width(), minimum.width()));
    m_item->setH(std::max(fitted.height(), minimum.height()));
    NewItemPlacement::keepInside(m_item, m_paper);
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    m_item = nullptr;
}
