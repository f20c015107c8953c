#pragma once
// The progress bar of a process: the caller sets curval from 0 to 100 while it runs and
// back to 0 at the end. Each value is painted at once, since the process keeps the
// event loop busy.
#include <QProgressBar>

class xpprogressbar : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(int curval READ curval WRITE setCurval)
public:
    explicit xpprogressbar(QWidget* parent = nullptr);
    int curval() const { return value(); }
    void setCurval(int v);
};
