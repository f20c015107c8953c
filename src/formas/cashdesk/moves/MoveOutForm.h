#pragma once
// The screens that move a desk's cash and documents out: to the in-transit account
// (cafpdeposi, and cafpdepos1 for client 0004, the same screen) or to a dry desk
// (cafpdepsec). Opened by the cashier window with the desk code, the desk name and the
// currency (the window is the caller). The desk's balances, the documents it holds with
// a mark each ("Marcar Todos" marks them all), the cash to move, the dry desk chosen
// (cafpdepsec only) and a remark; "Trasladar" runs the move (TransitMove or
// DeskTransfer), says how it went, prints the voucher after the commit and reads the
// desk again. A failed move keeps its key, so pressing again after a commit whose answer
// was lost is refused instead of moving the cash twice.
#include "MoveTypes.h"

#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

class MarkColumnModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class cmbingrsql;
class txtmontost;

namespace cashdesk::moves {

class MoveOutForm : public frmsimplenor {
    Q_OBJECT
public:
    enum class Destination { Transit, DryDesk };
    MoveOutForm(Destination to, const QString& screenName);

    // "Trasladar": true when the move was committed.
    bool trasladar();

    QLabel* lblSaldos = nullptr;
    QTableView* gridDocumentos = nullptr;
    QCheckBox* chkMarcarTodos = nullptr;
    txtmontost* txtnefectivo = nullptr;
    txtmontost* txtntotal = nullptr;
    cmbingrsql* cmbcajadesti = nullptr;   // cafpdepsec only
    QLineEdit* txtcdescripci = nullptr;
    QPushButton *cmdTrasladar = nullptr, *cmdSalir = nullptr;

protected:
    bool load() override;

private:
    bool reload();
    void showTotal();
    MoveRequest request() const;
    Destination m_to;
    MoveDesk m_desk;
    std::vector<HeldDocument> m_documents;
    Cursor m_rows, m_dryDesks;
    QString m_key;   // this screen's key for the move being prepared, new after each move
    MarkColumnModel* m_model = nullptr;
};

}  // namespace cashdesk::moves
