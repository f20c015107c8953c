#pragma once
// The cost-centre distribution dialog of a journal-entry line: the user splits the line's
// amount over other accounts, by percentages of the amount or by amounts of their own.
// The list it builds (columns ccuentadis, cdescripci, nporcentaj, ntipodistr; see
// CostCentreDistribution.h) is a cursor of the caller's set of cursors, and its name is
// handed back in prp_nombrecurs (empty when the user left without a distribution).
//
// Opened with the caller, the line's account (with the mask's separators), the module
// ("CONTA"), the line's distribution name, the save mode and a total for reference.
// Only accounts that use the distribution of their amount (cocatalogo.cutidispor "S")
// are distributed: for any other account, and in save mode (which runs inside the
// caller's save transaction and must never wait for the user), exec() answers at once
// and shows nothing.
//
// Controls: lbtcuenta (the account), txttotal (the total), opttipodistr ("Porcentaje" 1,
// "Monto" 2), grddistribucion (account, description, share), cmdagregar, cmdborrar,
// cmdaceptar, cmdcancelar.
#include "clases/forms/frmformsimple.h"
#include "core/Decimal.h"
#include "db/Cursor.h"

class CursorGrid;
class QLabel;
class optiongroupqx;
class txtdetalle;

class cofpmodcco : public frmformsimple {
    Q_OBJECT
public:
    cofpmodcco(QWidget* caller, const QString& account, const QString& module, const QString& distributionName,
               bool saveMode, const Decimal& total);

    // Shows the dialog modally when there is something to distribute; answers
    // QDialog::Accepted when a distribution list was handed back.
    int exec() override;

    // What the caller reads afterwards: the name of the line's distribution list, or
    // empty.
    QString prp_nombrecurs;

    // The shares being entered.
    Cursor& shares() { return m_shares; }
    // Adds a share (the account with or without separators); false with a message when
    // the account is not a posting account.
    bool addShare(const QString& account, const Decimal& share);
    void setKind(int ntipodistr);
    // Accepts: checks the shares and hands the list back; false with a message.
    bool aceptar();

    // True when the account distributes its amount (cutidispor "S").
    static bool distributes(const QString& account);

private:
    void buildControls();
    // The account's masked code and description; false when it is not a posting account.
    bool lookUp(QString& account, QString* description) const;
    int kind() const;

    QWidget* m_caller;
    QString m_account;
    QString m_module;
    bool m_saveMode;
    Decimal m_total;
    QString m_mask;
    Cursor m_shares;
    QLabel* lbtcuenta = nullptr;
    txtdetalle* txttotal = nullptr;
    optiongroupqx* opttipodistr = nullptr;
    CursorGrid* grddistribucion = nullptr;
};
