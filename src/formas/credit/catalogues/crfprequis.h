#pragma once
// Requirements: the catalogue screen of crcodrequi on cmgmantenimie. Each requirement has
// a priority of its own, the order of the printed list: a new one proposes the highest
// priority plus one, and leaving the priority box refuses another requirement's. A
// requirement that a credit line names (crrequxlin) cannot be deleted. The client columns
// follow RequirementColumns.
//
// Controls (objectName: column):
//   txtccodigoreq  ccodigoreq, 4, padded with "0" when left
//   txtcdetarequi  cdetarequi, 50; entering it on a new row looks the code up
//   txtnprioridad  nprioridad, "99999"
//   chkmuestraweb  csoliciweb (built hidden; still read and written)
//   chkcpermidocu  cpermidocu (client 0362)   chkcpermidocu_pomeli  CDocuEnDig (client 0220)
//   txtdfechacrea, txtdfechamodi  the dates, never editable
#include "RequirementColumns.h"

#include "clases/forms/CatalogueScreen.h"

class crfprequis : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfprequis(const Installation& in = Installation::current(), QWidget* parent = nullptr);

    const RequirementColumns& columns() const { return m_columns; }
    // The priority a new requirement proposes: the highest plus one, 1 on an empty table,
    // 0 when it cannot be read.
    static qint64 nextPriority();

    void met_actuobjsinc() override;

protected:
    bool firstSaveChecks() override;
    bool moreSaveChecks() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leavePriority();

    RequirementColumns m_columns;
};
