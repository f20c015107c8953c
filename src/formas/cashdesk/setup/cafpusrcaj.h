#pragma once
// Cash-desk users (causuarios) on the maintenance group cmgmantenimie: an application
// user who works at or around the desks, with a type, a cash-desk password kept only as
// its hash, six rights flags, and under "Derechos del usuario" the five pages of what the
// user may use (payment types, credit concepts, extraordinary concepts, product movement
// types, employers).
//
// Controls: txtCcodusuaca with cmdBuscausuario (a new row only), txtCnomcajero (the name,
// never editable), txtCclaveusua (the password, shown as "*", never filled from the row),
// cmbTipousuar, chkcreimprime, chkctransmora, chkcvedetprod, chkcvedetcred, Chkcmanfectra,
// chkModoCarac; the page frame pgfDerechos.
#include "clases/forms/CatalogueScreen.h"

#include <array>

class QTabWidget;

namespace cashdesk {
class AssignmentPage;
}

class cafpusrcaj : public CatalogueScreen {
    Q_OBJECT
public:
    explicit cafpusrcaj(QWidget* parent = nullptr);

    // The five pages in order: payment types, credit concepts, extraordinary concepts,
    // movement types, employers.
    cashdesk::AssignmentPage* page(int index) const { return m_pages.at(size_t(index)); }
    QTabWidget* pages() const { return m_frame; }

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_procposbor(MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool moreSaveChecks() override;
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::Accept; }
    CodeOutcome checkCode(const QString& code) override;
    Value columnValue(const QString& column) const override;

private:
    void applyTypeRule();
    void applyCharacterRule();
    void searchUser();
    void pageEditing(int index, bool editing);

    QTabWidget* m_frame;
    std::array<cashdesk::AssignmentPage*, 5> m_pages{};
};
