#pragma once
// The journal-entries report (option 0010301, "Reporte de Asientos"): which entries to
// print (type or every type but one, number range, movement kind, dates, foreign mark,
// creator, modified, unbalanced, bank documents, cost centre) and how (headers or lines,
// one entry per page, full header, complete detail, creator, description, member name,
// summary by account, currency of origin and the clients' formats). The screen keeps
// the options consistent (its rules, in cofrasient_rules.cpp) and hands its state, as an
// entriesreport::Request, to EntriesReportRun.
//
// Opening reads the entry types, the users, the user's bank-account scope, the banks and
// the first bank's accounts, the document types and, when accounting distributes by
// cost centre, the cost centres; a failed read refuses the screen with its message (the
// user list only disables "Usuario").
//
// Rules that run on every change of their control, whoever makes it: cmbtipoasien,
// cmbmovimiento, chkexctpas and cmbinstban (hooked). Every other control a rule sets
// changes silently.
#include "EntriesRequest.h"
#include "clases/forms/RuleHooks.h"
#include "clases/forms/frmsimplenor.h"

#include "services/AccountScope.h"

#include <QString>

class FieldPanel;
class QFrame;
class QLabel;
class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtfechas;
class txttexcarc;

class cofrasient : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("0010301");
    explicit cofrasient(QWidget* parent = nullptr);

    // The screen's state as the print takes it.
    entriesreport::Request request() const;

    // The account list of the chosen bank (false after a failed read, the list kept).
    bool met_selcuenban();
    bool met_seltipdocu();
    bool cargar_centros();

    QString prp_cuticueusu = QStringLiteral("N");

protected:
    bool load() override;
    bool init() override;

private:
    void buildLayout();
    void connectRules();
    bool loadBanks();
    bool readCentreSwitch(bool* distributed);
    void setStatus(const QString& text);

    // The rules (cofrasient_rules.cpp).
    void allTypesRule();                  // R1
    void typeRule();                      // R2
    void exceptRule();                    // R3
    void numberCheck(bool leavingLast);   // R4
    void movementRule(bool byUser);       // R5
    void includeRule();                   // R6
    void datesRule();                     // R7
    void dateCheck();                     // leaving txtfechafin
    void foreignRule();                   // R8
    void userRule();                      // R9
    void pagePerEntryRule();              // R10
    void fullHeaderRule();                // R11
    void completeDetailRule();            // R12
    void sheetRule();                     // R13 (0008)
    void accountSummaryRule();            // R14
    void originCurrencyRule();            // R15
    void originRule();                    // R16
    void bankFilterRule(checkboxqx* box); // R17
    void centreRule();                    // R18
    void centreOptionRule();              // R19
    void specialDetailedRule();           // R20 (0288)
    void specialWorkbookRule();           // R21 (0513)
    void specialRule(checkboxqx* box);    // R22, R23 (0225)
    void print();

    bool applied() const;
    void showIncluding(bool withLines);   // the include list's choice, silently
    void setShown(QWidget* w, bool shown);

    FieldPanel* m_left;
    FieldPanel* m_right;
    FieldPanel* m_banks;
    FieldPanel* m_centres;
    RuleHooks m_hooks;
    AccountScope m_scope = AccountScope::unrestricted();
    Cursor m_types, m_users, m_bankList, m_accounts, m_documentTypes, m_centreList;
    QFrame *cntmovbanc, *fraCentro;
    QLabel* m_status;
    txttexcarc *txtasiento1, *txtasiento2;
    txtfechas *txtfechaini, *txtfechafin;
    cmbingrsql *cmbtipoasien, *cmbtipasi2, *cmbmovimiento, *cmbincluir, *cmbusuarios, *cmbcorigen, *cmbinstban, *cmbcuenban,
        *cmbtipodoc, *cboccodcentro;
    optiongroupqx *optmovsfora, *Opt_centro;
    checkboxqx *chkemiasie, *chkexctpas, *chkfechas, *chkforaneo, *chkusuario, *ChkImpAsiePag, *ChkEmiDesc, *chkencacomp,
        *chkDetaAsie, *chbusucrador, *ChkDescripcion, *chkModificados, *chknombre, *chkrescta, *chkmonedaorig, *chkinstban,
        *chkcuenban, *chktipodoc, *Check_centro, *chkespecialdeta, *chkRepEspeVESTRANO, *chkEmiDetaEsp, *chkEmiResuEsp,
        *chkauditoria, *chk_emitirexcel;
    botonimpresora* CmdImprime;
    QPushButton* CmdSalir;
};
