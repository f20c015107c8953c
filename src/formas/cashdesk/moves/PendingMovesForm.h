#pragma once
// The screens over the moves to a dry desk still waiting for confirmation, opened by the
// cashier window with the desk code (the window is the caller):
//  - cafpapldep, at a dry desk: the moves sent to it; "Confirmar" takes the chosen one
//    into the desk (DeskTransfer::confirm) and prints its voucher;
//  - cafpandptr, at the sending desk: the moves it sent; "Anular" gives the chosen one
//    back to the desk (DeskTransfer::annul) and "Reimprimir" prints its voucher again.
// Each action asks first and reads the list again after it.
#include "MoveTypes.h"

#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

class CursorTableModel;
class QPushButton;
class QTableView;

namespace cashdesk::moves {

class PendingMovesForm : public frmsimplenor {
    Q_OBJECT
public:
    enum class Side { Receiver, Sender };
    PendingMovesForm(Side side, const QString& screenName);

    // The chosen move; 0 when the list is empty.
    qint64 chosenMove() const;
    // The buttons' actions: true when the move was confirmed, annulled or printed.
    bool confirmar();
    bool anular();
    bool reimprimir();

    QTableView* gridTraslados = nullptr;
    QPushButton *cmdConfirmar = nullptr, *cmdAnular = nullptr, *cmdImprimir = nullptr, *cmdSalir = nullptr;

protected:
    bool load() override;

private:
    bool reload();
    bool asked(const QString& verb, qint64 move);
    // Runs a confirmation or annulment of the chosen move.
    bool settle(const QString& verb, bool confirming);
    Side m_side;
    MoveDesk m_desk;
    Cursor m_moves;
    CursorTableModel* m_model = nullptr;
};

}  // namespace cashdesk::moves
