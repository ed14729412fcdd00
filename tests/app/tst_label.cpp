/*
 * Exercises ULabel: it is given a whole text, shows what elideText makes of it for the current
 * width, and keeps the whole text in its tool tip and size hint. Expected strings are computed
 * with the label's own font metrics, so they do not depend on the font installed. To learn whether
 * the label worked out its text anew, tests write "stale" through the QLabel base and look whether
 * it is still there.
 */
#include "app/label.h"

#include "base/utils.h"

#include "test_main.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMetaProperty>

namespace {

// 'A' and 'Z' stand once each, at the two ends, so a test can tell which end survived the
// shortening.
const QString alphabet = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789Z");

// A hidden widget gets its resize event only when shown.
void showAt(QLabel& label, int width)
{
    label.resize(width, 30);
    label.show();
    if (!QTest::qWaitForWindowExposed(&label))
        qFatal("label not exposed");
}

} // namespace

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void elideModeIsADesignableProperty()
    {
        ULabel label;
        QCOMPARE(label.elideMode(), Qt::ElideMiddle);
        const QMetaObject* meta = label.metaObject();
        // An unknown name gives index -1 and with it an invalid property, which the isValid check
        // catches.
        const QMetaProperty property = meta->property(meta->indexOfProperty("elideMode"));
        QVERIFY(property.isValid());
        QVERIFY(property.isStored());
        QVERIFY(property.isDesignable());
        // setProperty returns true just for a declared property; for another name it would add a
        // dynamic one and return false.
        QVERIFY(label.setProperty("elideMode", QVariant::fromValue(Qt::ElideRight)));
        QCOMPARE(label.elideMode(), Qt::ElideRight);
    }

    void fitsUnchangedWhenWideEnough()
    {
        ULabel label(alphabet);
        showAt(label, 2000);
        QCOMPARE(label.text(), alphabet);
        QCOMPARE(label.toolTip(), alphabet);
    }

    void narrowLabelShortensInTheMiddle()
    {
        ULabel label(alphabet);
        showAt(label, 80);
        const QString shown = label.text();
        QCOMPARE(shown, elideText(label.fontMetrics(), alphabet, Qt::ElideMiddle, 80));
        QVERIFY(shown.size() < alphabet.size());
        QVERIFY(shown.startsWith(QLatin1Char('A')));
        QVERIFY(shown.endsWith(QLatin1Char('Z')));
        QVERIFY(shown.contains(QStringLiteral("...")));
        QCOMPARE(label.toolTip(), alphabet);

        label.setElideMode(Qt::ElideRight);
        QCOMPARE(label.text(), elideText(label.fontMetrics(), alphabet, Qt::ElideRight, 80));
        QVERIFY(label.text().startsWith(QLatin1Char('A')));
        QVERIFY(label.text().endsWith(QStringLiteral("...")));

        label.setElideMode(Qt::ElideNone);
        QCOMPARE(label.text(), alphabet);

        label.setElideMode(Qt::ElideLeft);
        // The label is already shown, so a resize delivers its event at once and the text can be
        // checked right after it.
        label.resize(2000, 30);
        QCOMPARE(label.text(), alphabet);
        label.resize(60, 30);
        QVERIFY(label.text().startsWith(QStringLiteral("...")));
    }

    void sameTextRecomputesNothing()
    {
        ULabel label(alphabet);
        label.resize(2000, 30);
        // QLabel::setText is not virtual, so the cast writes the shown text without running
        // ULabel's own setText. ULabel still holds the alphabet as its text, takes the next call
        // for no change and leaves "stale" standing.
        static_cast<QLabel&>(label).setText(QStringLiteral("stale"));
        label.setText(alphabet);
        QCOMPARE(label.text(), QStringLiteral("stale"));
        label.setText(QStringLiteral("fresh"));
        QCOMPARE(label.text(), QStringLiteral("fresh"));
    }

    void sizeHintsOfTheWholeText()
    {
        ULabel label(alphabet);
        showAt(label, 50);
        QLabel plain(alphabet);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        QCOMPARE(label.text(), elideText(label.fontMetrics(), alphabet, Qt::ElideMiddle, 50));
        // A width of -1 states no minimum, so a layout may make the label narrower than its text.
        QCOMPARE(label.minimumSizeHint(), QSize(-1, plain.minimumSizeHint().height()));

        label.setElideMode(Qt::ElideNone);
        QCOMPARE(label.minimumSizeHint(), plain.sizeHint());

        ULabel fresh;
        QCOMPARE(fresh.sizeHint(), QSize(-1, -1));
    }

    void layoutsMayShrinkTheLabel()
    {
        QWidget window;
        auto* label = new ULabel(alphabet, &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(label);
        window.resize(60, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(label->width() <= 60);
        // The layout's margins take part of the window's width, so the expected text uses the
        // width the label really got.
        QCOMPARE(label->text(), elideText(label->fontMetrics(), alphabet, Qt::ElideMiddle, label->width()));
    }

    void clearEmptiesEverything()
    {
        ULabel label(alphabet);
        label.clear();
        QCOMPARE(label.text(), QString());
        QCOMPARE(label.toolTip(), QString());
        QCOMPARE(label.sizeHint(), QLabel().sizeHint());
        // This is the text from before clear. It must count as new, or setText would skip it as in
        // sameTextRecomputesNothing.
        label.setText(alphabet);
        label.resize(2000, 30);
        QCOMPARE(label.text(), alphabet);
    }

    void textIsNeverMarkup()
    {
        const QString name = QStringLiteral("<b>bob</b> & <i>co</i>");
        ULabel label(name);
        label.resize(2000, 30);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), name);
        // Qt guesses from a tool tip's text whether it is markup, so the name must be escaped
        // there.
        QVERIFY(!label.toolTip().contains(QStringLiteral("<b>")));
        QVERIFY(label.toolTip().contains(name.toHtmlEscaped()));
    }

    void languageChangeElidesAnew()
    {
        ULabel label(alphabet);
        showAt(label, 80);
        static_cast<QLabel&>(label).setText(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&label, &change);
        QCOMPARE(label.text(), elideText(label.fontMetrics(), alphabet, Qt::ElideMiddle, 80));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestLabel)
#include "tst_label.moc"
