#pragma once
// The members' key process window, opened modally by the member parameters with the
// calling screen and the direction (0 protect the keys, 1 the reverse). The run button
// asks right 6 on the open option and runs MemberKeyProcess; on success the caller's
// prp_estadoproc becomes true and the window closes. The window shows no key and its
// process writes none in the clear.
//
// Controls (objectName): lbtmensaje (what the run does), xpprogressbar1, botonprocesa,
// cmdsalirforma.
#include "MemberKeys.h"

#include "clases/forms/frmformsimple.h"

#include <QPointer>

class QLabel;
class botonprocesa;
class xpprogressbar;

class asfpencrip : public frmformsimple {
    Q_OBJECT
public:
    asfpencrip(QWidget* caller, int direction);

    int direction() const { return m_direction; }
    // The run button's process (after the button's own right check). True when it went well.
    bool met_procesa();
    // For tests: the hashing of one key.
    void setHasher(std::function<QString(const QString&)> f) { m_hasher = std::move(f); }

private:
    QPointer<QWidget> m_caller;
    int m_direction;
    QLabel* m_text = nullptr;
    xpprogressbar* m_progress = nullptr;
    botonprocesa* m_run = nullptr;
    std::function<QString(const QString&)> m_hasher;
};
