#pragma once
// Ledger accounts of a credit line: for the existing lines (crcodlinea), the six accounts
// the line's loans post to, the entry type of the line's journal entries and the one of
// their annulments, and whether an entry is made per transaction. Lines are only browsed,
// searched and modified here: new, delete and print are hidden. The update writes only
// the columns of this screen, so a line changed meanwhile on the credit-line screen keeps
// everything else.
//
// Every account is checked against the chart when its box is left and again at the save:
// it must exist, be a posting account and be kept in the line's currency; anything else
// is refused with its message and the focus goes to the box. Loading a line reports a
// header account at once; a missing account, or one of another currency, is reported only
// once the user has validated an account box (the warning switch, on until the screen
// closes). With coparametr.cmodctacon "S" no account may be blank.
//
// Controls (objectName: column): txtccodigolin, txtcdetalleli (never editable);
// txtccuentinte, txtccuentmora, txtccuentacxc, txtccuentadxc, txtccuentacxp and
// txtcinterxcob, each with its search cmd<column> and its description txtdes<column>;
// cmbctipasient, cmbctipasianu (entry types usable by the auxiliary modules);
// chkcaplasiban (never editable), chkcgenasicon; the tip label lbtdescriptip.
#include "clases/forms/CatalogueScreen.h"

#include "crfpctaxli_accounts.h"

#include <vector>

class checkboxqx;
class txtcuecont;
class QLabel;
class QLineEdit;

class crfpctaxli : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpctaxli(QWidget* parent = nullptr);

    // The account of `kind` (1 to 5, 7) as typed: its description into its box; false for
    // an account the line may not post to. Messages follow the warning switch.
    bool met_buscadetcta(const QString& account, int kind);
    bool warningSwitch() const { return m_warn; }
    QLabel* tipLabel() const { return m_tip; }

    void met_actuobjssql() override;
    void met_actuobjsmod() override;

protected:
    bool moreSaveChecks() override;
    Value columnValue(const QString& column) const override;

private:
    struct Slot {
        int kind;
        QString column;
        txtcuecont* box = nullptr;
        QLineEdit* description = nullptr;
    };
    const Slot* slotOf(int kind) const;
    QString currency() const;
    void installTips();

    std::vector<Slot> m_slots;
    checkboxqx* m_closing = nullptr;
    checkboxqx* m_perTransaction = nullptr;
    QLabel* m_tip = nullptr;
    bool m_warn = false;
};
