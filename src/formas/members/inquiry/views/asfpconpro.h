#pragma once
// asfpconpro ("Detalle de productos"): one product instance of the member, opened by the
// inquiry's products panel with the member id, the product code and the instance number.
// Each figure stands in a read-only box named after its column (txtnmtoprinci,
// txtnmtointere, txtnmtocuotas, txtnsaldoactu, txtdfepagreal, txtcestadeduc), the
// product under lblProducto; "Salir" (cmdSalir) closes. Nothing is handed back.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

class QFormLayout;
class QLabel;
class QPushButton;

namespace inquiry::views {

class asfpconpro : public frmformsimple {
    Q_OBJECT
public:
    explicit asfpconpro(QWidget* parent = nullptr);
    static QString notFoundMessage();

protected:
    bool load() override;

private:
    Cursor m_row;
    QLabel* m_head = nullptr;
    QFormLayout* m_fields = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
