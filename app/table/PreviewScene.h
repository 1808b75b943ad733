#pragma once

class ExportFileScene;
class QGraphicsView;
struct PaperProperty;

// Gives the view a new preview scene (owned by the view) holding a paper made
// from the record, marked as a preview and fitted into the view; null without
// a view.
ExportFileScene *createPreviewScene(QGraphicsView *view, const PaperProperty &paper);
