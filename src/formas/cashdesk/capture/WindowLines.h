#pragma once
// The cashier window's lines: the lines page's buttons (new, modify, delete, "Ver
// créditos", "Ver productos") and the transaction-line panel opened for a new or a
// modified line on the window's member, movement and currency. The rules are
// linespage/'s plain functions and LinePanel; this class meets them with the controls the
// window hands it, and reaches the rest of the window through LinesWindow.
#include <QDateTime>
#include <QObject>

#include <memory>

class CursorGrid;
class QLineEdit;
class QPushButton;
class QTabWidget;
class txtmontost;

namespace cashdesk::window {
class ReceiptCapture;
struct OpenDesk;
}

namespace cashdesk::capture {

class DatosTrans;
class DeskLineServices;
class LinePanel;
class LinesWindow;

// The window's controls the lines show and read.
struct LineControls {
    DatosTrans* datosTrans = nullptr;
    CursorGrid* grdTransac = nullptr;
    QLineEdit *Txtcidasociad = nullptr, *txtcnombre = nullptr, *txtnsigrec = nullptr, *txtDescripcion = nullptr;
    txtmontost *txtnsaldoefec = nullptr, *txttotalrecibido = nullptr;
    QPushButton* cmdnueva_fpago = nullptr;
    QTabWidget* Pageframe2 = nullptr;
};

class WindowLines : public QObject {
public:
    // `lastPosting` is the window's: fecha_hora of the last receipt it applied.
    WindowLines(LinesWindow& window, window::ReceiptCapture& capture, window::OpenDesk& desk,
                const LineControls& controls, const QDateTime* lastPosting);
    ~WindowLines() override;

    // The panel opened for a new line, the lines grid shown again when it closes.
    void openLinePanel();
    void cmdnueva_trans_click();
    void cmdmodi_trans_click();
    void cmdborra_trans_click();
    void cmdGiroCred_click();
    void cmdGiroProd_click();
    // The panel's state of the last line opened; null before the first.
    LinePanel* lineState() const { return m_linePanel.get(); }

private:
    void linePanelClosed();
    void prepareLinePanel();
    void openDetailScreen(bool credits);
    void showLinePanel();
    void showLines();
    // The window's own answers, under the names the window's code gives them.
    void applyControlStates();
    void refreshLines();
    bool cerrada();
    QString currency() const;

    LinesWindow& m_window;
    window::ReceiptCapture& m_capture;
    window::OpenDesk& m_desk;
    DatosTrans* datosTrans;
    CursorGrid* grdTransac;
    QLineEdit *Txtcidasociad, *txtcnombre, *txtnsigrec, *txtDescripcion;
    txtmontost *txtnsaldoefec, *txttotalrecibido;
    QPushButton* cmdnueva_fpago;
    QTabWidget* Pageframe2;
    const QDateTime* m_lastPosting;
    // Shared pointers: their deleters travel with them, so the window needs only their names.
    std::shared_ptr<DeskLineServices> m_lineServices;
    std::shared_ptr<LinePanel> m_linePanel;
};

}  // namespace cashdesk::capture
