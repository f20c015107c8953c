#pragma once
// Concept accounts: the ledger account of each credit concept (crconcepto), whatever the
// accounting parameters say of auxiliary modules changing accounts. Concepts are shown in
// code order and only modified: the new and delete buttons are hidden, and only the
// account changes (the description is written back as shown).
//
// The screen keeps two look-up windows for its life, hidden until called and keeping their
// last order: the concept look-up crfbusca_concepto (the group's search; on top, 25 rows)
// and the account look-up crfbuscacta (the button beside the account; posting accounts,
// under the account mask while ordered by number). While one is shown the screen is
// disabled.
//
// Controls (objectName: column):
//   txtccodconcep  ccodconcep (never editable)   txtcdetaconce  cdetaconce (never editable)
//   Txtccuentacon  ccuentacon, with cmdBuscar (the account look-up) and txtcdescripci
// Leaving the account box with an account the chart lacks shows "No está definida la
// cuenta" and the account, and lets the focus go; the save accepts an empty account or a
// posting account of the chart only.
#include "clases/forms/CatalogueScreen.h"

#include <memory>

class frmbuscuen;
class frmbusquesql;
class txtcuecont;
class QLineEdit;

class crfpparcon : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpparcon(QWidget* parent = nullptr);
    ~crfpparcon() override;

    // coparametr.cmascaraco, read when the screen opens.
    QString prp_mascara_cta;
    bool met_mascaracta();
    // The description of the chart account, whatever its kind; empty when there is none.
    static QString met_busca_desc_cta(const QString& account);

    frmbusquesql* conceptLookup() const;
    frmbuscuen* accountLookup() const;
    // The account button's action: the account look-up shown over the screen.
    void openAccountLookup();

    void met_actuobjssql() override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;
    void unload() override;
    bool moreSaveChecks() override;

private:
    void buildLookups();
    bool leaveAccount();

    txtcuecont* m_account = nullptr;
    QLineEdit* m_description = nullptr;
    std::unique_ptr<frmbusquesql> m_conceptLookup;
    std::unique_ptr<frmbuscuen> m_accountLookup;
};
