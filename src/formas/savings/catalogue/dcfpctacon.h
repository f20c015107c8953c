#pragma once
// The ledger accounts of existing products (decdeducci): the catalogue screen over the
// product table with "new" and "delete" hidden; only the principal, interest and expense
// accounts change. The entry-type and currency lists are read when the screen opens; the
// two entry settings (caplicasco, cascotrans) and the entry type are shown as stored and
// never written here. The account boxes and their searches open only while the accounting
// parameter cmodctacon is "S"; each search offers the posting accounts of the product's
// currency, and a save refuses an account that is not a posting account (the principal
// one of the product's currency).
//
// Controls (objectName: column):
//   txtccoddeducc ccoddeducc   txtcdesdeducc cdesdeducc   cmbccodmoneda ccodmoneda
//   cmbctipasient ctipasient   lblcaplicasco, lblcascotrans ("SI" / "NO")
//   txtccuentacon ccuentacon, cmdccuentacon, txtdesccuentacon
//   txtccuentacoi ccuentacoi, cmdccuentacoi, txtdesccuentacoi
//   txtccuengasto ccuengasto, cmdccuengasto, txtdesccuengasto
#include "clases/forms/CatalogueScreen.h"

class botonbuscacuenta;

class dcfpctacon : public CatalogueScreen {
    Q_OBJECT
public:
    explicit dcfpctacon(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;

protected:
    bool load() override;

private:
    QString currency() const;
    botonbuscacuenta* searchOf(const QString& box) const;
    // Opens the account search of the box, limited to the product's currency.
    void search(const QString& box);
    void showDescription(const QString& box);
    bool leavePrincipal();
    bool leaveInterest();
    bool leaveExpense();
};
