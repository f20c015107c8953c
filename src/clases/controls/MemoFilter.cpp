#include "MemoFilter.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

void keepMemoText(QPlainTextEdit* box, std::function<QString(const QString&)> rule) {
    if (!box || !rule) return;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, rule] {
        const QString text = box->toPlainText();
        const QString kept = rule(text);
        if (kept == text) return;
        const int position = box->textCursor().position();
        // Characters the rule took away before the cursor move it back.
        const int removed = int(text.size()) - int(kept.size());
        {
            const QSignalBlocker block(box);
            box->setPlainText(kept);
            QTextCursor c = box->textCursor();
            c.setPosition(std::clamp(position - std::max(removed, 0), 0, int(kept.size())));
            box->setTextCursor(c);
        }
        // Listeners still hear of the change once, with the kept text.
        emit box->textChanged();
    });
}
