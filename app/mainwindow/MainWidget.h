#pragma once

#include <QWidget>

// The designer's main window, as far as the label items reach it: the signal
// that deselects every item and the flag held while the view re-centres.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    // The program's main window; null until one is built.
    static MainWidget *instance();

    bool isViewCentering() const { return m_viewCentering; }
    void setViewCentering(bool centering) { m_viewCentering = centering; }

signals:
    void cancelItemSelected();

private:
    bool m_viewCentering = false;
};
