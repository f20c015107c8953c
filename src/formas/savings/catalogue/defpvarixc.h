#pragma once
// The ranges of a charge over the member's base salary (devariaxca): a modal list of the
// lower and upper salary and the percentage of each range of the charge whose code
// stands in the calling charge screen's code box (txtcodigo). The charge screen reads
// nothing back.
//
// Controls: lblcargo (the charge), grdrangos (read-only grid over curvariaxca),
// cmdsalir.
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLabel;

class defpvarixc : public frmformsimple {
    Q_OBJECT
public:
    // `chargeScreen`: the charge screen that opens it, whose code box names the charge.
    explicit defpvarixc(QWidget* chargeScreen);

    QString chargeCode() const { return m_code; }
    const Cursor& ranges();

protected:
    bool load() override;

private:
    QString m_code;
    QLabel* lblcargo = nullptr;
    CursorGrid* grdrangos = nullptr;
};
