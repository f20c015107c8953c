#pragma once
// cafpinsban: the banks whose documents the cash desks accept (cainstbanc), with the
// limits the cashier window applies to a document of each and the bank of the system it
// may be related to.
#include "clases/forms/CatalogueScreen.h"

class cmbingrsql;
class optiongroupqx;
class txtdetalle;

class cafpinsban : public CatalogueDialog {
    Q_OBJECT
public:
    explicit cafpinsban(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    void onPrint() override;

protected:
    bool load() override;
    CodeOutcome checkCode(const QString& code) override;
    bool firstSaveChecks() override;
    Value columnValue(const QString& column) const override;

private:
    bool leaveAmount(int field);
};
