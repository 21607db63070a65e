// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT
#include "base/TextRules.h"

#include "actions/Placeholder.h"
#include "base/Url.h"
#include "files/Files.h"
#include "platform/freedesktop/SelectionText.h"

#include <QTest>

using namespace Tessel;
using namespace Qt::StringLiterals;

/// What is done to texts, here and where actions take them.
class tst_TextRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineEnds()
    {
        QCOMPARE(withNormalizedLineEnds(u"a\r\nb\rc\nd\r\r\n\n\r"_s), u"a\nb\nc\nd\n\n\n\n"_s);
        QCOMPARE(withNormalizedLineEnds(u"\u2028\u0085\v"_s), u"\u2028\u0085\v"_s);
    }

    void characters()
    {
        for (const auto &[text, count] : {
                 std::pair { u""_s, 0 },
                 { u"hello, “world”—…"_s, 16 },
                 { u"a\r\nb\r\r\n\n"_s, 6 },
                 { u"👨‍👩‍👧‍👦a👍🏽1️⃣🇰🇷🇫"_s, 6 },
                 { u"한국어\u1112\u1161\u11ab"_s, 4 },
                 { u"漢字，葛\U000E0100城"_s, 5 },
                 { u"\u0301é\u0323й\u0483"_s, 3 },
                 { QString(QChar(0xD83D)) + u"a𝒳𠀀"_s, 4 },
             })
            QCOMPARE(characterCount(text), qsizetype(count));
    }

    /// The Unicode Character Database's own test of cluster boundaries ("÷ 0061 × 0308 ÷ 0020 ÷").
    void charactersOfTheUnicodeTest()
    {
        const QString file = u"/usr/share/unicode/auxiliary/GraphemeBreakTest.txt"_s;
        QVERIFY2(QFile::exists(file), "install unicode-data");
        int cases = 0;
        for (const QByteArray &line : readFile(file).split('\n')) {
            const QString rule = QString::fromUtf8(line).section(u'#', 0, 0).trimmed();
            if (rule.isEmpty())
                continue;
            QString text;
            for (const QString &part : rule.split(u' ', Qt::SkipEmptyParts)) {
                bool isCodePoint = false;
                const char32_t codePoint = part.toUInt(&isCodePoint, 16);
                if (isCodePoint)
                    text += QString::fromUcs4(&codePoint, 1);
            }
            QVERIFY2(characterCount(text) == rule.count(u'÷') - 1, qPrintable(rule));
            ++cases;
        }
        QVERIFY(cases > 500);
    }

    void formatsOfSelections()
    {
        const auto chosen = [](const QList<QByteArray> &offered) {
            const auto format = textFormatOf(offered);
            return format ? toUtf8("\xc3\xa9", format->charset) + ' ' + format->name : QByteArray();
        };
        QCOMPARE(chosen({ "image/png", "text/html" }), "");
        QCOMPARE(chosen({ "text/plain", "STRING" }), "\xc3\x83\xc2\xa9 STRING");
        QCOMPARE(chosen({ "STRING", "Text/Plain;charset=UTF-8" }), "é Text/Plain;charset=UTF-8");
        QCOMPARE(toLatin1("é"), QByteArray("\xe9"));
        QVERIFY(!toLatin1("한") && !toLatin1("\xe9"));
    }

    void validUrls()
    {
        for (const char *text :
             { "https://user:p%40ss@example.org:8080/a;b=1/c,d?e=f?g/h#?/",
               "http://[2001:db8::1]:80/", "http://[::ffff:192.0.2.1]", "http://[v1.fe80::a+en1]/",
               "https://example.org:/", "HTTPS://EXAMPLE.ORG", "file:///tmp/a",
               "mailto:someone@example.org?subject=a%20b", "x-note+1.2://add?title=%F0%9F%98%80",
               "x://under_score!$&'()*+,;=/", "a:" })
            QCOMPARE(Url::validated(QString::fromLatin1(text)), QString::fromLatin1(text));
        QCOMPARE(Url::validated(u"https://예.kr/?ㄱ=😀\u202E"_s),
                 u"https://%EC%98%88.kr/?%E3%84%B1=%F0%9F%98%80%E2%80%AE"_s);
        QCOMPARE(Url::validated(u"http://[::1]/[|]?{Text}=\\#`<^>\""_s),
                 u"http://[::1]/%5B%7C%5D?%7BText%7D=%5C#%60%3C%5E%3E%22"_s);
        QCOMPARE(Url::validated(u"note:[b]"_s), u"note:%5Bb%5D"_s);
    }

    void invalidUrls()
    {
        const QString bad
            = u"␞example.org␞//example.org/␞1a://b␞a b://c␞ä://b␞https://a/?q= {text}␞"
              "https://a/b c␞https://a\\b␞https://a|b/␞https://{a}@b/␞"
              "https://a/\n␞https://a/\u007f␞https://a/%2␞https://a/%2g␞"
              "https://a/#b#c␞https://[::1␞https://::1/␞"
              "https://[::g]/␞https://[1:2]/␞https://[::1]a/␞https://a[::1]/␞https://[v.a]/␞"
              "https://a:8x/␞https://a:80:80/␞https://a@b@c/␞ https://a/␞https://a/ "_s;
        for (const QString &text : bad.split(u'␞'))
            QVERIFY2(!Url::validated(text), qUtf8Printable(text));
        for (const QChar unit : { QChar(u'\0'), QChar(0xD83D), QChar(0xDE00) })
            QVERIFY(!Url::validated(u"https://a/"_s + unit));
    }

    void placeholders()
    {
        for (const auto &[text, value, expected] :
             { std::tuple { u"{text}-{text}"_s, u"{text}"_s, u"{text}-{text}"_s },
               { u"{te{text}xt}"_s, u""_s, u"{text}"_s },
               { u"{Text}{ text }"_s, u"a"_s, u"{Text}{ text }"_s },
               { u"{{text}}"_s, u"a"_s, u"{a}"_s } })
            QCOMPARE(Placeholder::substitute(text, value), expected);
    }

    void queryEncoding()
    {
        for (const auto &[text, expected] :
             { std::pair { u"azAZ09!$&'()*+,-./:;=?@_~"_s, u"azAZ09!$&'()*+,-./:;=?@_~"_s },
               { u" \"#%<>[\\]^`{|}\x01\x7f\0"_s,
                 u"%20%22%23%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%01%7F%00"_s },
               { u"e\u0301😀"_s, u"e%CC%81%F0%9F%98%80"_s },
               { u"\uFEFFa"_s, u"%EF%BB%BFa"_s } })
            QCOMPARE(Placeholder::percentEncodedForQuery(text), expected);
        for (const QString &half : { QString(QChar(0xD83D)), QString(QChar(0xDE00)) + u'a' })
            QVERIFY(!Placeholder::percentEncodedForQuery(half));
    }

    void appleScriptEscapes()
    {
        QCOMPARE(Placeholder::escapedForAppleScript(u"a\\\"b\" 'c'\n\\"_s),
                 u"a\\\\\\\"b\\\" 'c'\n\\\\"_s);
    }
};

QTEST_APPLESS_MAIN(tst_TextRules)
#include "tst_TextRules.moc"
