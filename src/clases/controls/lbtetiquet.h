#pragma once
// A screen's label. When given a tip key and the screen's tip label, resting the pointer
// on it puts the key's help text (fun_contip) into the tip label.
#include <QLabel>
#include <QPointer>

class lbtetiquet : public QLabel {
    Q_OBJECT
public:
    explicit lbtetiquet(const QString& text = {}, QWidget* parent = nullptr);
    explicit lbtetiquet(QWidget* parent) : lbtetiquet(QString(), parent) {}
    // A label with its objectName and caption (UTF-8), as screens build their captions.
    static lbtetiquet* create(QWidget* parent, const char* name, const char* caption);

    // The tip key (the screen's ten-letter name and three digits, or "00000") and the
    // label that shows its text.
    void setTip(QLabel* tipLabel, const QString& key);
    QString tipKey() const { return m_tipKey; }

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QPointer<QLabel> m_tipLabel;
    QString m_tipKey;
};

// The plain label of the general library.
using labelqx = lbtetiquet;
