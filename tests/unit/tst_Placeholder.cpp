// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT
#include "actions/Placeholder.h"

#include <QTest>

using namespace Tessel;
using namespace Qt::StringLiterals;

class tst_Placeholder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void substitutes_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const auto row
            = [](const char *name, const char *text, const char *value, const char *expected) {
                  QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(value)
                                      << QString::fromUtf8(expected);
              };
        row("twice", "{text}-{text}", "a", "a-a");
        row("value holds the placeholder", "<{text}>", "{text}{text}", "<{text}{text}>");
        row("halves that would join", "{te{text}xt}", "", "{text}");
        row("other case, spaces", "{Text}{ text }{text }", "a", "{Text}{ text }{text }");
        row("empty value", "q={text}", "", "q=");
        row("in double braces", "{{text}}", "a", "{a}");
    }

    void substitutes()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, value);
        QTEST(Placeholder::substitute(templateText, value), "expected");
    }

    void encodesForQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *text, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("plus and space", "a+b c", "a+b%20c");
        row("stay as they are", "azAZ09!$&'()*+,-./:;=?@_~", "azAZ09!$&'()*+,-./:;=?@_~");
        row("all other ASCII", " \"#%<>[\\]^`{|}\x01\x7f",
            "%20%22%23%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%01%7F");
        row("decomposed", "e\xCC\x81", "e%CC%81");
        row("emoji", "😀", "%F0%9F%98%80");
        row("already encoded", "%20", "%2520");
        QTest::newRow("U+0000") << QString(QChar(u'\0')) << u"%00"_s;
        QTest::newRow("U+FEFF") << u"\uFEFFa"_s << u"%EF%BB%BFa"_s;
    }

    void encodesForQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<QString> encoded = Placeholder::percentEncodedForQuery(text);
        QCOMPARE(*encoded, expected);
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded->toLatin1())),
                 text.startsWith(u'\uFEFF') ? text.mid(1) : text);
    }

    void refusesUnpairedSurrogates()
    {
        for (const QString &text : { QString(QChar(0xD83D)), QString(QChar(0xDE00)) + u'a' }) {
            QVERIFY(!Placeholder::percentEncodedForQuery(text));
            QVERIFY(!Placeholder::validUrl(u"a:"_s + text));
        }
    }

    void escapesForAppleScript()
    {
        QCOMPARE(Placeholder::escapedForAppleScript(u"a\\\"b\" 'c'\n\\"_s),
                 u"a\\\\\\\"b\\\" 'c'\n\\\\"_s);
    }

    /// RFC 3986; characters beyond ASCII are encoded.
    void urls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // null: not a URL
        const auto good = [](const char *text, const char *encoded = nullptr) {
            QTest::newRow(text) << QString::fromUtf8(text)
                                << QString::fromUtf8(encoded ? encoded : text);
        };
        good("https://www.example.org/search?q=a+b%20c&d=(e)#top");
        good("https://user:p%40ss@example.org:8080/a;b=1/c,d?e=f?g/h#?/");
        good("http://[2001:db8::1]:80/");
        good("http://[::ffff:192.0.2.1]");
        good("http://[v1.fe80::a+en1]/");
        good("https://example.org:/");
        good("HTTPS://EXAMPLE.ORG");
        good("file:///tmp/a");
        good("mailto:someone@example.org?subject=a%20b");
        good("x-note+1.2://add?title=%F0%9F%98%80");
        good("x://under_score!$&'()*+,;=/");
        good("tel:+49123");
        good("a:");
        good("https://예.kr/경로?ㄱ=😀",
             "https://%EC%98%88.kr/%EA%B2%BD%EB%A1%9C?"
             "%E3%84%B1=%F0%9F%98%80");
        good("https://example.org/\xE2\x80\xAE", "https://example.org/%E2%80%AE");
        const QString bad
            = u"␞example.org␞//example.org/␞1a://b␞a b://c␞ä://b␞:a␞https://a/?q= {text}␞"
              "https://a/{TEXT}␞https://a/b c␞https://a/\"␞https://a/<b>␞https://a/\\b␞"
              "https://a/^␞https://a/`␞https://a/|␞https://a/\n␞https://a/\t␞"
              "https://a/\u007f␞https://a/%␞https://a/%2␞https://a/%2g␞https://a/[b]␞"
              "https://a/?[b]␞https://a/#[b]␞https://a/#b#c␞https://[::1␞https://::1/␞"
              "https://[::g]/␞https://[1:2]/␞https://[::1]a/␞https://a[::1]/␞"
              "https://[v.a]/␞https://a:8x/␞https://a:80:80/␞https://a@b@c/␞ https://a/␞"
              "https://a/ "_s;
        for (const QString &text : bad.split(u'␞'))
            QTest::newRow(qUtf8Printable(text)) << text << QString();
        QTest::newRow("U+0000") << u"https://a/\0b"_s << QString();
    }

    void urls()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<QString> url = Placeholder::validUrl(text);
        QCOMPARE(url.has_value(), !expected.isNull());
        QCOMPARE(url.value_or(QString()), expected);
    }
};

QTEST_GUILESS_MAIN(tst_Placeholder)
#include "tst_Placeholder.moc"
