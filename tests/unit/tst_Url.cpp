// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT
#include "base/Url.h"

#include <QTest>

using namespace Tessel;
using namespace Qt::StringLiterals;

class tst_Url : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemes()
    {
        for (const auto &[text, scheme] : { std::pair { u"x-a+1.b:c:d"_s, u"x-a+1.b"_s },
                                            { u"a:"_s, u"a"_s },
                                            { u"a"_s, u""_s },
                                            { u":a"_s, u""_s },
                                            { u"1a:b"_s, u""_s },
                                            { u"a b:c"_s, u""_s } })
            QCOMPARE(Url::schemeOf(text).toString(), scheme);
    }

    void validates()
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
    }

    void refuses()
    {
        const QString bad
            = u"␞example.org␞//example.org/␞1a://b␞a b://c␞ä://b␞https://a/?q= {text}␞"
              "https://a/b c␞https://a/\"␞https://a/<b>␞https://a/\\b␞https://a/^␞https://a/`␞"
              "https://a/|␞https://a/\n␞https://a/\u007f␞https://a/%2␞https://a/%2g␞https://a/[b]␞"
              "https://a/?[b]␞https://a/#[b]␞https://a/#b#c␞https://[::1␞https://::1/␞"
              "https://[::g]/␞https://[1:2]/␞https://[::1]a/␞https://a[::1]/␞https://[v.a]/␞"
              "https://a:8x/␞https://a:80:80/␞https://a@b@c/␞ https://a/␞https://a/ "_s;
        for (const QString &text : bad.split(u'␞'))
            QVERIFY2(!Url::validated(text), qUtf8Printable(text));
        for (const QChar unit : { QChar(u'\0'), QChar(0xD83D), QChar(0xDE00) })
            QVERIFY(!Url::validated(u"https://a/"_s + unit));
    }
};

QTEST_APPLESS_MAIN(tst_Url)
#include "tst_Url.moc"
