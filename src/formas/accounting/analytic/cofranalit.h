#pragma once
// The analytic ledger's screen (option 0010304, "Analítico de Cuentas"): a range of
// posting accounts, a span of dates, the movement kind, the entry-type filters, the
// format and orientation and the options of the print. The screen keeps the options
// consistent (its rules below) and hands its state, as an analyticledger::Request, to
// the run and the output.
//
// Opening reads the accounting parameters (curparamet), the entry types (curtipasie),
// client 0044's cost centres (cur_Centros), the current month of a user-defined period,
// the print path and the three server procedures' presence; any failed read refuses
// the screen (with the message of that read, or none).
//
// Hooked controls (a rule that sets them runs their own rule): cmbmovimiento,
// cmbformat, OpgFormRep, ChkAgrTipo, ChkAgruFec, ChkAgrCuen, chkexctpas,
// chkmonedaorig, chkexportarexcel, chkSaldoInicial, chkobservasi, and for the
// exclusion rule alone chkEmiteEspec and chkEmitResume. Every other control set by a
// rule only changes its value.
//
// Client variants: 0160 the exclusion button and its labels; 0044 chkCentroCosto and
// Combo1; 0225 chkEmitResume; 0071 chkutilirecat; 0032 chkFormatoEsp; E039 chksinsaldo
// while chkemicuen is ticked.
#include "AnalyticLedgerRequest.h"
#include "cofpexclcu.h"
#include "clases/forms/RuleHooks.h"
#include "clases/forms/frmsimplenor.h"

#include <QString>
#include <QStringList>

class FieldPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtcuecont;
class txtfechas;
class txttexcarc;

class cofranalit : public frmsimplenor, public ExclusionCaller {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("0010304");
    explicit cofranalit(QWidget* parent = nullptr);

    // The screen's state as the print takes it.
    analyticledger::Request request() const;

    // Whether the exclusion may be chosen; a false answer forgets any choice.
    bool met_aplicaexclucuentas();
    // ExclusionCaller: the picker's positions, then their codes.
    void setElemSelected(const QString& positions) override { prp_elemselected = positions; }
    bool met_guardarcuentas() override;

    // The properties of the screen.
    QString prp_imputmasca, prp_ciniperiod, prp_cfinperiod, prp_cmesciecon, prp_cmescierre;
    QString prp_cmescontac, prp_cmesconact, prp_cmescieapl;
    int prp_ntipoperio = 0;
    QString prp_cvalcierre = QStringLiteral("N"), prp_cmostcolad = QStringLiteral("N"),
            prp_cvalsalini = QStringLiteral("N");
    bool prp_exclucuentas = false;
    QString prp_elemselected;
    QStringList prp_cuentasel;

protected:
    bool load() override;
    bool init() override;

private:
    bool readCurrentMonth();
    std::optional<QString> printPath();
    QString masked(const txtcuecont* box) const;
    void checkAccount(txtcuecont* box);
    void searchAccount(txtcuecont* box);
    void forgetExclusion();
    void selectAll();
    void setGroupingEnabled(bool enabled);

    // The rules.
    void startDateRule();        // the start date left: the opening-balance box
    void movementRule();         // the movement kind: the reference catalogue
    void entryTypeRule();        // by entry type
    void exceptTypeRule();       // an entry type left out
    void formatRule();           // the format
    void orientationRule();      // the orientation
    void groupingRule(checkboxqx* box);   // one of the three groupings
    void withoutMovementRule();  // accounts without movement (E039)
    void originCurrencyRule();   // the currency of origin
    void centreBoxRule();        // one cost centre (0044)
    void exportRule();           // the spreadsheet export
    void openingBalanceRule();   // the opening balance
    void observationsRule();     // the entries' observations
    void specialRule(checkboxqx* box, checkboxqx* other);   // the detailed / summarised special
    void lavoqRule();            // client 0032's special format
    void exclusionButtonRule();  // the exclusion picker
    void centreRule();           // when one cost centre may be asked for (0044)
    void print();                // the print button

    // The last account of the range as the gathering takes it (lastBoundOf), for the code
    // the end box held when it was checked.
    QString lastBound() const;

    FieldPanel* m_fields;
    RuleHooks m_hooks;
    std::pair<QString, QString> m_lastBound;   // the end box's code, its bound
    bool m_endFollowsStart = false;            // the end box holds the start's copy
    Cursor m_centres;
    txtcuecont *txtcuenta1, *txtcuenta2;
    QLineEdit *TxtDesCue1, *TxtDesCue2;
    txttexcarc* txtarchivo;
    txtfechas *txtfechaini, *txtfechafin;
    cmbingrsql *cmbmovimiento, *cmbtipasie, *cmbtipasi2, *cmbformat, *Combo1;
    optiongroupqx* OpgFormRep;
    checkboxqx *ChkTipAsie, *chkexctpas, *ChkAgrTipo, *ChkAgruFec, *ChkAgrCuen, *chkemicuen, *chksinsaldo,
        *chkmonedaorig, *chkexportarexcel, *chkCentroCosto, *chknombre, *chkSaldoInicial, *chkobservasi,
        *chkEmiteEspec, *chkEmitResume, *chkutilirecat, *chkFormatoEsp;
    QPushButton *btnexclucuen, *cmdbuscardirectorio;
    botonimpresora* Botonimpresora1;
};
