#pragma once
// cafpparcex: the two ledger accounts of the existing extraordinary concepts (the concept
// account and the tax account), where the cash-desk screens may not change accounts. It
// creates, deletes and changes nothing else.
#include "clases/forms/CatalogueScreen.h"

class cafpparcex : public CatalogueScreen {
    Q_OBJECT
public:
    explicit cafpparcex(QWidget* parent = nullptr);

    QString met_busca_desc_cta(const QString& account) const;

    void met_actuobjssql() override;
    void met_actuobjsmod() override;
    void onPrint() override;

protected:
    bool load() override;
    bool firstSaveChecks() override;

private:
    bool leaveAccount(const QString& column, const QString& description);
};
