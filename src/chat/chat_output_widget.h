#pragma once
// The read-only log of one chat room: one paragraph per message or notice, a date line whenever the
// UTC date moves on, nicks as links that ask for the user menu. Its colours are properties that the
// style sheet sets (qproperty-timeColor and so on).
//
// Lines are appended once per pass of the event loop: those that arrive together, a flood of room messages
// say, go into the document in one edit block and are laid out once.

#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <utility>
#include <vector>

class QMimeData;

class ChatOutputWidget : public QTextBrowser
{
    Q_OBJECT
    Q_PROPERTY(QColor timeColor READ timeColor WRITE setTimeColor DESIGNABLE true STORED true)
    Q_PROPERTY(QColor nickColor READ nickColor WRITE setNickColor DESIGNABLE true STORED true)
    Q_PROPERTY(QColor chatMessageColor READ chatMessageColor WRITE setChatMessageColor DESIGNABLE true STORED true)
    Q_PROPERTY(QColor systemMessageColor READ systemMessageColor WRITE setSystemMessageColor DESIGNABLE true STORED true)
    Q_PROPERTY(QColor dateSeparatorColor READ dateSeparatorColor WRITE setDateSeparatorColor DESIGNABLE true STORED true)

public:
    // What another player sends is shown within bounds: a longer text is cut with an ellipsis. A word longer
    // than the log is wide breaks where the line ends; as the text layout looks for the end of the word at
    // every line, a run of more than longRun graphemes without a place to break gets one (a zero-width space)
    // every breakRun graphemes. What is copied or dragged is the text as sent, without them.
    static constexpr qsizetype maxShownLength = 4000;
    static constexpr int longRun = 32;
    static constexpr int breakRun = 8;
    // The log keeps its newest paragraphs only, date lines included. They are dropped from the top in
    // batches, as every removal lays the whole log out again: the log holds at most
    // maxParagraphs + trimBatch - 1 paragraphs, and at most maxParagraphs after a trim. The lines
    // kept stay under their date line: a date line that would go stays in place of the line below it.
    static constexpr int maxParagraphs = 2000;
    static constexpr int trimBatch = 250;

    explicit ChatOutputWidget(QWidget* parent = nullptr);

    // Stamps are times of the server clock; dates are compared in UTC. The nick and the text are shown
    // as they are, never as markup.
    void appendMessage(const QDateTime& time, const QString& nick, const QString& text);
    // A notice; `html` is markup, so every outside value in it must already be escaped.
    void appendInfo(const QDateTime& time, const QString& html);
    // A date line when the stamp's UTC date is later than the last one's, and always for the first line.
    void appendDateLine(const QDateTime& time);
    // Shows the end of the log unless the user holds the scroll bar.
    void scrollToBottom();
    // Appends the lines still waiting for the event loop now.
    void flushLines();

    // The paragraphs as appended, without the date line (and without the breaks of long runs).
    QString messageHtml(const QDateTime& time, const QString& nick, const QString& text) const;
    QString infoHtml(const QString& html) const;
    QString dateLineHtml(const QDateTime& time) const;

    // The text as shown: cut as above.
    static QString boundedText(const QString& text);
    // The text with a zero-width space every breakRun graphemes of each run of more than longRun graphemes
    // without a line break opportunity; `inserted` gets the positions of the spaces in the result.
    static QString withRunBreaks(const QString& text, std::vector<int>* inserted = nullptr);
    // The link of a nick: the nick percent-encoded as the path, so that any text comes back unchanged.
    static QUrl userUrl(const QString& nick);
    // The nick of a user link; null for any other link.
    static QString nickOfUrl(const QUrl& url);

    QColor timeColor() const { return timeColor_; }
    void setTimeColor(const QColor& color) { timeColor_ = color; }
    QColor nickColor() const { return nickColor_; }
    void setNickColor(const QColor& color) { nickColor_ = color; }
    QColor chatMessageColor() const { return chatMessageColor_; }
    void setChatMessageColor(const QColor& color) { chatMessageColor_ = color; }
    QColor systemMessageColor() const { return systemMessageColor_; }
    void setSystemMessageColor(const QColor& color) { systemMessageColor_ = color; }
    QColor dateSeparatorColor() const { return dateSeparatorColor_; }
    void setDateSeparatorColor(const QColor& color) { dateSeparatorColor_ = color; }

signals:
    // A nick was clicked or right-clicked; pos in global coordinates.
    void userMenuRequested(const QString& nick, const QPoint& pos);

public slots:
    void onAnchorClicked(const QUrl& url);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The selection without the breaks the log put into long runs.
    QMimeData* createMimeDataFromSelection() const override;

private:
    struct Line
    {
        QString html;
        bool dateLine = false;
        // A message with long runs has its text part between two sentinels until the log has them broken:
        // Placed when the markup holds the breaks already, ToBreak when they are put in once the markup has
        // made paragraphs of the text part.
        enum Runs { Unbroken, Placed, ToBreak } runs = Unbroken;
        // Placed: the text part as the log shows it and the positions of its breaks.
        QString shown;
        std::vector<int> breaks;

        static Line of(QString html, bool dateLine = false)
        {
            Line line;
            line.html = std::move(html);
            line.dateLine = dateLine;
            return line;
        }
    };
    // The paragraph of a message whose text is cut already; with `marked`, the text part between two sentinels.
    QString messageParagraph(const QDateTime& time, const QString& nick, const QString& shown, bool marked) const;
    // Breaks the long runs of the line's text part, which starts after `from`, and takes its sentinels out.
    void breakLongRuns(int from, const Line& line);
    void appendParagraph(Line line);
    // Drops the oldest paragraphs so that the coming lines stay within the cap; the lines that stay
    // keep the date line above them.
    void dropOldParagraphs(std::vector<Line>& coming);

    QDateTime lastDateLine;
    // Paragraphs appended since the last pass of the event loop, oldest first.
    std::vector<Line> pendingLines;
    // The last date line written into the log.
    QString writtenDateLine;
    QTimer flushTimer;
    QColor timeColor_{QStringLiteral("yellow")};
    QColor nickColor_{QStringLiteral("yellow")};
    QColor chatMessageColor_{QStringLiteral("white")};
    QColor systemMessageColor_{206, 182, 147};
    QColor dateSeparatorColor_{152, 125, 96};
};
