#pragma once
// Product charges (decargosdec): the catalogue screen, modal, on the maintenance group
// cmgmantenimie. A charge is a percentage or a fixed amount on exactly one base (the
// balance, the quota, the interest balance, the interest movements or a movement); the
// base decides the operator ("+" only for the quota) and the two interest bases are
// always percentages. A change keeps the base, the kind and the operator.
//
// Three columns exist only in some databases (caplintres, cvariaxaho, cgenerfact): each is
// probed when the screen opens and, when present, read, shown and written; absent, its
// control is hidden and the column neither read nor written. For client 0444 the
// percentage has three decimals.
//
// Controls (objectName: column):
//   txtcodigo ccodcargos (padded with "0"; an existing code is refused when left)
//   txtdescripci cdescripci   opgoperadora coperadore ("+" / "--", set by the base)
//   opgutiliza "Porcentaje" / "Monto": cutilporce and cutilmonto
//   txtporcentaje nmtoporcen  txtmonto nmontomtos (one shown, by the kind)
//   opgaplica "Saldo + Int.", "Cuota", "Intereses (Saldo)", "Intereses (Movs.)",
//             "Movimiento": caplisaldo, caplicuota, capliinter, caplintmov, caplimovim
//   txtcuenta ccuentacon with Command1; txtcuenta2 ccuentaint with Command2 (the two
//             interest bases only); both open only while coparametr.cmodctacon is "S",
//             read afresh
//   EdtObserva cobservaci; ckliquida ccalculiqu; chkcaplaulipr; chkcmodificar;
//   chkcaplintres; chkcvariaxaho with cmdcvariaxaho ("...": the ranges over base salary,
//   defpvarixc); chkcgenerfact
// Leaving the amount or percentage box out of range shows a transient notice. Delete:
// refused while a product lists the charge; its ranges over base salary go in the same
// transaction as the charge. Print: the listing defrcargos.
#include "clases/forms/CatalogueScreen.h"
#include "services/Installation.h"

#include <QPointer>

class QPushButton;

class defpcargos : public CatalogueScreen {
    Q_OBJECT
public:
    explicit defpcargos(QWidget* parent = nullptr, const Installation& in = Installation::current());

    // The probes of the optional columns ("S" / "N").
    QString prp_eaplintres, prp_creformafi, prp_cgenerfact;
    bool prp_editar() const { return m_editing; }
    QWidget* listing() const { return m_listing; }
    // The column list read and written: the columns of every database, then the optional
    // ones present.
    static QStringList columnsOf(const Installation& in);

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procposbor(MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

    // "..." as the user presses it.
    void openRanges();

protected:
    bool moreSaveChecks() override;
    CodeOutcome checkCode(const QString& code) override;
    Value columnValue(const QString& column) const override;

private:
    enum Base { NoBase = 0, Balance = 1, Quota, InterestBalance, InterestMovements, Movement };
    int base() const;
    bool isPercentage() const;
    static bool isInterest(int base) { return base == InterestBalance || base == InterestMovements; }
    void baseChosen();
    void setKind(int kind, bool focus);
    void setInterestAccountOpen(bool open);
    void baseSalaryClicked();
    void baseSalaryLeft();
    bool percentageLeft();
    bool amountLeft();
    bool refuse(const QString& text, const QString& title);

    Installation m_in;
    bool m_threeDecimals = false;
    bool m_editing = false;
    bool m_accountsEditable = false;
    int m_base = NoBase;
    QPushButton* cmdcvariaxaho = nullptr;
    QPointer<QWidget> m_listing;
};
