#pragma once
// The main window: the signed-in user's menu tree, a status label with the working date
// and the accounting month, and the about box. Screens that change the accounting month
// rewrite the label through the application object without knowing this class:
//   QMetaObject::invokeMethod(globals().velnor.objprincipal, "refreshStatusLabel");
// Leaving the application asks the exit confirmation.
#include <QMainWindow>
#include <QPointer>

class MenuTree;
class OptionLauncher;
class QLabel;
class acercade;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The text of the status label: the working date and "Mes Contable  " + mescontable().
    static QString statusText();

    explicit MainWindow(OptionLauncher& launcher, QWidget* parent = nullptr);
    ~MainWindow() override;

    MenuTree* menuTree() const { return m_tree; }
    QLabel* statusLabel() const { return m_status; }
    acercade* aboutBox() const;

signals:
    // The user left the application (confirmed and logged): the program ends.
    void left();

public slots:
    // Reloads the label from the global state and the accounting parameters.
    Q_INVOKABLE void refreshStatusLabel();
    // Shows the about box (one at a time).
    void openAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void launch(int row);

    OptionLauncher& m_launcher;
    MenuTree* m_tree = nullptr;
    QLabel* m_status = nullptr;
    QPointer<acercade> m_about;
    bool m_leaving = false;   // the exit was confirmed already (through the about box)
};
