#pragma once
// The budget commitments report (option 0010512): the period, one account or all, and in
// the installation 0047 one cost centre or all; printed through prrecompro after the
// print right on "0010512".
#include "clases/forms/frmsimplenor.h"

class QLabel;
class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class txtcuecont;
class txtfechas;

class prfpcompro : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("0010512");
    static inline const QString kScreen = QStringLiteral("prfpcompro");
    explicit prfpcompro(QWidget* parent = nullptr);

    // The print button's run: true when the report was shown.
    bool print();

protected:
    bool load() override;

private:
    void switchAccount();
    bool leaveAccount();
    void searchAccount();
    bool byCentre() const;

    checkboxqx* chkemicuen;
    txtcuecont* Txtcuecont1;
    QPushButton* Command2;
    txtfechas* Txtfechas1;
    txtfechas* Txtfechas2;
    QLabel* lbtcentro;
    cmbingrsql* cmb_CentroCosto;
    botonimpresora* Botonimpresora1;
};
