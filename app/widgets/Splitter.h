#pragma once

#include <QSplitter>

class SplitterHandle;

// The splitter between the document area and the property panel. Each handle
// carries a narrow arrow button whose click the splitter reports, so that the
// host can fold the panel away and back.
class Splitter : public QSplitter
{
    Q_OBJECT
public:
    Splitter();

    // 0 right arrow, 1 left arrow, on the most recently created handle.
    void setHandleArrow(int kind);
    SplitterHandle *latestHandle() const { return m_latestHandle; }

signals:
    void handleBtnClicked();

protected:
    QSplitterHandle *createHandle() override;

private:
    SplitterHandle *m_latestHandle = nullptr;
};
