#pragma once
// The run-process button: its own click asks right 6 (run a process) on the open option
// and answers whether the process may go on; the screen's process runs on
// allowedClick(). A screen whose process asks no right sets the level to 0.
#include "RightCheckedButton.h"
#include "services/Audit.h"

class botonprocesa : public RightCheckedButton {
    Q_OBJECT
public:
    explicit botonprocesa(QWidget* parent = nullptr)
        : RightCheckedButton(QStringLiteral("Procesar"), rights::kProcess, parent) {}
};
