// How the end of a run reads in the output log: batch results turned into
// paragraphs, and which files leave the list.
#include "config/catalogue.h"
#include "crypt/failuretext.h"
#include "gui/countedtexts.h"
#include "gui/resources.h"
#include "gui/runreport.h"
#include "tests/support/batchresults.h"

#include <QLocale>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>
#include <cerrno>
#include <functional>

Q_DECLARE_METATYPE(BatchResult)
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {

using Kind = CryptFailure::Kind;
using Error = BatchResult::Error;

// A closing line that fills in done and total.
std::function<QString(int, int)> counting(const QString &line)
{
    // Chained arg calls fill the lowest remaining marker first, so "enc %1 of %2" with (1, 3)
    // gives "enc 1 of 3". The expected rows call these same functions, so if reportRun swapped
    // done and total, the rows would not match.
    return [line](int done, int total) { return line.arg(done).arg(total); };
}

// Every message distinct, and one with markup, which must reach the log as it is.
RunReportTexts texts()
{
    // Each field set here has a text of its own, so an expected paragraph shows which field
    // reportRun picked. For example, "dec stopped, done" can only come from decStoppedDone.
    RunReportTexts made;
    made.encFailed = QStringLiteral("enc failed");
    made.decFailed = QStringLiteral("dec failed");
    made.encOutputsCollide = QStringLiteral("enc outputs collide");
    made.decOutputsCollide = QStringLiteral("dec outputs collide");
    made.decSizeMismatch = QStringLiteral("dec size mismatch");
    made.encNotDeleted = QStringLiteral("enc not deleted");
    made.decNotDeleted = QStringLiteral("dec not deleted");
    made.encCount = counting(QStringLiteral("enc %1 of %2"));
    made.decCount = counting(QStringLiteral("dec %1 of %2"));
    // The two success rows expect this text unchanged as a paragraph. So reportRun escapes only
    // the paths and reasons it builds, never the texts it is given.
    made.encSuccess = QStringLiteral("<font color=\"green\">enc success</font>");
    made.encAdvice = QStringLiteral("enc advice");
    made.decSuccess = QStringLiteral("dec success");
    made.encStoppedDone = QStringLiteral("enc stopped, done");
    made.decStoppedDone = QStringLiteral("dec stopped, done");
    made.stoppedLeft = QStringLiteral("stopped, left");
    made.encStoppedCount = counting(QStringLiteral("enc stopped %1 of %2"));
    made.decStoppedCount = counting(QStringLiteral("dec stopped %1 of %2"));
    return made;
}

// The paragraph of a failed file that needs no escaping: a reason about the
// listed file alone, so the path does not stand twice; one about another file
// behind the listed path.
// A failure about the listed file (or its pair) names it; any other is told which file it is about.
QString line(const FileFailure &failure)
{
    const QString reason = failureText(failure);
    // Either of the reason's paths counts. The wrong-size pad row sets reason.path to the pad and
    // otherPath to the listed cipher file x, so its paragraph is the bare reason.
    const bool aboutTheFile = failure.reason.path == failure.path || failure.reason.otherPath == failure.path;
    // Otherwise the listed path comes first, e.g. "/d/y.txt.crypt: " followed by the reason.
    // Nothing is escaped here, so rows whose paths hold markup build their expected paragraph by
    // hand.
    return aboutTheFile ? reason : failure.path + QStringLiteral(": ") + reason;
}

// The paragraph of a file that has no reason of its own and takes the batch's error instead, e.g.
// "/d/b.txt: " followed by the text for PAD_SIZE_MISMATCH.
QString line(const QString &path, Error error)
{
    return path + QStringLiteral(": ") + batchErrorText(error);
}

} // namespace

// Checks three things: how reportRun lays out a finished batch, how missingPadsReport lists absent
// pads, and how each language catalogue words the counted closing lines.
class TestRunReport : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void missingPadsAreListed();
    void countsInTheirPluralForms_data();
    void countsInTheirPluralForms();
};

// The columns are: whether the run encrypted, the listed paths in list order, the batch result,
// and the expected log paragraphs in order. Then come the index of the paragraph kept in view (-1
// when none, 0 in every other row), fullBarFirst, whether the whole list is cleared, and the paths
// that leave the list.
void TestRunReport::report_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<BatchResult>("batch");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<int>("firstFailure");
    // In every row, fullBarFirst is true exactly when the count's done figure is above zero.
    QTest::addColumn<bool>("fullBarFirst");
    // clearList is true only in the two fully successful rows. In every other row the list keeps
    // whatever is not in leavingPaths.
    QTest::addColumn<bool>("clearList");
    // Files that are done leave the list. So do files whose outputs are complete but whose input
    // stayed, e.g. a and b in the "encryption input not deleted" row.
    QTest::addColumn<QStringList>("leavingPaths");

    const RunReportTexts t = texts();
    const QString a = QStringLiteral("/d/a.txt");
    const QString b = QStringLiteral("/d/b.txt");
    const QString c = QStringLiteral("/d/c.txt");
    const QString x = QStringLiteral("/d/x.txt.crypt");
    const QString y = QStringLiteral("/d/y.txt.crypt");
    const QStringList abc {a, b, c};
    const QStringList xy {x, y};
    const auto &encCount = t.encCount;
    const auto &decCount = t.decCount;

    // A run without failures ends with success, and the log shows its end.
    QTest::newRow("encryption succeeded")
        << true << abc << result(Error::NONE, {}, abc) << QStringList {t.encSuccess, t.encAdvice} << -1 << true << true
        << QStringList();
    // Decryption never gets an advice paragraph. Encryption rows end with encAdvice only when at
    // least one file is done: "partly failed" (1 of 3) has it, "all failed" (0 of 2) does not.
    QTest::newRow("decryption succeeded") << false << xy << result(Error::NONE, {}, xy) << QStringList {t.decSuccess}
                                          << -1 << true << true << QStringList();

    // Any failure: the count instead of the success, the first heading kept in view.
    const FileFailure folder = failed(a, Kind::OPEN, EISDIR);
    const FileFailure full = failed(c, Kind::WRITE, ENOSPC);
    // a and c are listed under encFailed. The count is 1 of 3 because only b is done, and only b
    // leaves the list.
    QTest::newRow("encryption partly failed")
        << true << abc << result(Error::NONE, {folder, full}, {b})
        << QStringList {t.encFailed, line(folder), line(full), encCount(1, 3), t.encAdvice} << 0 << true << false
        << QStringList {b};
    const FileFailure noName = failed(y, Kind::NO_PLAINTEXT_NAME);
    QTest::newRow("decryption partly failed")
        << false << xy << result(Error::NONE, {noName}, {x}) << QStringList {t.decFailed, line(noName), decCount(1, 2)}
        << 0 << true << false << QStringList {x};
    // A reason about another file than the listed one is told which file it is about.
    const FileFailure padMissing {x, CryptFailure(Kind::OPEN, QStringLiteral("/d/x.otp"), ENOENT), {}};
    // The pad /d/x.otp is neither the listed path nor its pair. This row writes the "x: " prefix
    // out in full rather than calling line(), to pin that form down.
    QTest::newRow("reason names another file")
        << false << QStringList {x} << result(Error::NONE, {padMissing}, {})
        << QStringList {t.decFailed, x + QStringLiteral(": ") + failureText(padMissing), decCount(0, 1)} << 0 << false
        << false << QStringList();
    // The count's total is the number of listed paths, here 2.
    QTest::newRow("all failed") << true << QStringList {a, c} << result(Error::NONE, {folder, full}, {})
                                << QStringList {t.encFailed, line(folder), line(full), encCount(0, 2)} << 0 << false
                                << false << QStringList();

    // Outputs complete, input still there: done, under a heading of its own.
    const FileFailure undeleted = failed(a, Kind::DELETE_INPUT, EACCES);
    // The failure vector holds undeleted before full, yet encFailed comes first. Headings keep a
    // fixed order: failed before not deleted. a counts as done, which gives 2 of 3, and a leaves
    // the list with b.
    QTest::newRow("encryption input not deleted")
        << true << abc << result(Error::NONE, {undeleted, full}, {b})
        << QStringList {t.encFailed, line(full), t.encNotDeleted, line(undeleted), encCount(2, 3), t.encAdvice} << 0
        << true << false << QStringList {a, b};
    // When the only failure is an input that was not deleted, there is no encFailed heading at
    // all. The run still counts 1 of 1 done, and the advice follows.
    QTest::newRow("only the input stayed")
        << true << QStringList {a} << result(Error::NONE, {undeleted}, {})
        << QStringList {t.encNotDeleted, line(undeleted), encCount(1, 1), t.encAdvice} << 0 << true << false
        << QStringList {a};
    FileFailure padKept = failed(x, Kind::KEPT_FOR_FAILED_FILE);
    // The reason now points at /d/shared.otp rather than x. Under decNotDeleted the file still
    // counts as done, so both x and y leave and the count is 2 of 2.
    padKept.reason.path = QStringLiteral("/d/shared.otp");
    const FileFailure cipherStayed = failed(y, Kind::DELETE_INPUT, EBUSY);
    QTest::newRow("decryption inputs stayed")
        << false << xy << result(Error::NONE, {padKept, cipherStayed}, {})
        << QStringList {t.decNotDeleted, line(padKept), line(cipherStayed), decCount(2, 2)} << 0 << true << false << xy;
    // noName fails y, padKept keeps x's input, and z succeeds. Both headings appear, failed first.
    // The count is 2 of 3 because x and z are done; x and z leave, and y stays.
    QTest::newRow("decryption failed and an input stayed")
        << false << QStringList {x, y, QStringLiteral("/d/z.txt.crypt")}
        << result(Error::NONE, {noName, padKept}, {QStringLiteral("/d/z.txt.crypt")})
        << QStringList {t.decFailed, line(noName), t.decNotDeleted, line(padKept), decCount(2, 3)} << 0 << true << false
        << QStringList {x, QStringLiteral("/d/z.txt.crypt")};

    // Outputs in the way fail their file alone, under the heading of failed
    // files, those of an interrupted run told apart by their reason.
    const QStringList existing {a + QStringLiteral(".crypt"), c + QStringLiteral(".otp")};
    const FileFailure aBlocked = blocked(a, Kind::OUTPUT_EXISTS, existing[0]);
    const FileFailure cBlocked = blocked(c, Kind::OUTPUT_OF_INTERRUPTED_RUN, existing[1]);
    // An existing output and an output left by an interrupted run both go under encFailed. Only
    // failureText tells them apart.
    QTest::newRow("encryption outputs exist, some left by an interrupted run")
        << true << abc << result(Error::NONE, {aBlocked, cBlocked}, {b})
        << QStringList {t.encFailed, line(aBlocked), line(cBlocked), encCount(1, 3), t.encAdvice} << 0 << true << false
        << QStringList {b};
    const FileFailure xBlocked = blocked(x, Kind::OUTPUT_EXISTS, QStringLiteral("/d/x.txt"));
    QTest::newRow("decryption output exists")
        << false << xy << result(Error::NONE, {xBlocked}, {y})
        << QStringList {t.decFailed, line(xBlocked), decCount(1, 2)} << 0 << true << false << QStringList {y};
    // Outputs two files would make stop the run; a file unusable on its own
    // is named besides.
    QTest::newRow("encryption outputs collide and a file is a folder")
        << true << abc << result(Error::OUTPUTS_COLLIDE, {folder}, {}, {existing[1]})
        << QStringList {t.encOutputsCollide, existing[1], t.encFailed, line(folder), encCount(0, 3)} << 0 << false
        << false << QStringList();
    QTest::newRow("decryption outputs collide")
        << false << xy << result(Error::OUTPUTS_COLLIDE, {}, {}, {QStringLiteral("/d/x.txt")})
        << QStringList {t.decOutputsCollide, QStringLiteral("/d/x.txt"), decCount(0, 2)} << 0 << false << false
        << QStringList();

    // The pad has 3999 bytes and the cipher file 4000. reason.path is the pad and otherPath is the
    // listed x, so line() yields the bare reason.
    CryptFailure mismatch(Kind::LENGTH_MISMATCH, QStringLiteral("/d/x.txt.otp"));
    mismatch.otherPath = x;
    mismatch.size = 3999;
    mismatch.otherSize = 4000;
    const FileFailure shortPad {x, mismatch, {}};
    // For decryption, the batch's size error brings its own heading, decSizeMismatch, in place of
    // decFailed.
    QTest::newRow("decryption pad of the wrong size")
        << false << xy << result(Error::PAD_SIZE_MISMATCH, {shortPad}, {})
        << QStringList {t.decSizeMismatch, line(shortPad), decCount(0, 2)} << 0 << false << false << QStringList();
    // The external pad is too short: the files without a reason of their own get the batch's.
    QTest::newRow("encryption pad too short")
        << true << abc << result(Error::PAD_SIZE_MISMATCH, {folder}, {})
        << QStringList {t.encFailed, line(folder), line(b, Error::PAD_SIZE_MISMATCH), line(c, Error::PAD_SIZE_MISMATCH),
               encCount(0, 3)}
        << 0 << false << false << QStringList();
    // No file has a reason of its own, so each listed path gets the batch's error, in list order.
    QTest::newRow("list length mismatch") << false << xy << result(Error::LIST_LENGTH_MISMATCH, {}, {})
                                          << QStringList {t.decFailed, line(x, Error::LIST_LENGTH_MISMATCH),
                                                 line(y, Error::LIST_LENGTH_MISMATCH), decCount(0, 2)}
                                          << 0 << false << false << QStringList();

    // The path holds tags and an entity. Escaping turns &amp; into &amp;amp;, so the log shows the
    // entity exactly as typed.
    const QString marked = QStringLiteral("/d/<b>a&amp;b</b>.txt");
    const FileFailure markedFailure = failed(marked, Kind::OPEN, EACCES);
    // The reason is about the listed path, so the expected paragraph is the whole escaped reason,
    // with no prefix.
    QTest::newRow("markup in paths is escaped")
        << true << QStringList {marked, b} << result(Error::NONE, {markedFailure}, {b})
        << QStringList {t.encFailed, failureText(markedFailure).toHtmlEscaped(), encCount(1, 2), t.encAdvice} << 0
        << true << false << QStringList {b};
    QTest::newRow("markup in colliding outputs is escaped")
        << true << QStringList {marked} << result(Error::OUTPUTS_COLLIDE, {}, {}, {marked + QStringLiteral(".otp")})
        << QStringList {t.encOutputsCollide, QStringLiteral("/d/&lt;b&gt;a&amp;amp;b&lt;/b&gt;.txt.otp"),
               encCount(0, 1)}
        << 0 << false << false << QStringList();
    // The path in the way is marked plus .otp, not the listed file. So the escaped listed path is
    // put in front, and the reason is escaped on its own.
    const FileFailure markedBlocked = blocked(marked, Kind::OUTPUT_OF_INTERRUPTED_RUN, marked + QStringLiteral(".otp"));
    QTest::newRow("markup in outputs in the way is escaped")
        << true << QStringList {marked} << result(Error::NONE, {markedBlocked}, {})
        << QStringList {t.encFailed,
               QStringLiteral("/d/&lt;b&gt;a&amp;amp;b&lt;/b&gt;.txt: ") + failureText(markedBlocked).toHtmlEscaped(),
               encCount(0, 1)}
        << 0 << false << false << QStringList();

    // A crafted name cannot end its paragraph and fake a line of its own.
    const QString crafted = QStringLiteral("/d/a\n<b>Done</b>\x1b.txt");
    // A newline shows as a backslash followed by n, and the escape character shows as \x1b. The
    // tags are escaped too, so the whole name stays inside one paragraph.
    const QString craftedShown = QStringLiteral("/d/a\\n&lt;b&gt;Done&lt;/b&gt;\\x1b.txt");
    const FileFailure craftedFailure = failed(crafted, Kind::CHANGED);
    // The reason is expected in German, the wording failureText yields in this test.
    QTest::newRow("control characters in paths are escaped")
        << true << QStringList {crafted, b} << result(Error::NONE, {craftedFailure}, {b})
        << QStringList {t.encFailed,
               craftedShown + QStringLiteral(" hat sich verändert, während Tarvel damit arbeitete"), encCount(1, 2),
               t.encAdvice}
        << 0 << true << false << QStringList {b};
    QTest::newRow("control characters in colliding outputs are escaped")
        << true << QStringList {crafted} << result(Error::OUTPUTS_COLLIDE, {}, {}, {crafted + QStringLiteral(".otp")})
        << QStringList {t.encOutputsCollide, craftedShown + QStringLiteral(".otp"), encCount(0, 1)} << 0 << false
        << false << QStringList();

    FileFailure leftBehind = failed(a, Kind::WRITE, ENOSPC);
    leftBehind.reason.path = a + QStringLiteral(".otp");
    // The write failed on the pad a.otp, and a.crypt could not be removed afterwards. The expected
    // paragraphs hold one line for the file, so notRemoved adds no paragraph of its own.
    leftBehind.notRemoved = {CryptFailure(Kind::REMOVE_OUTPUT, a + QStringLiteral(".crypt"), EACCES)};
    QTest::newRow("outputs that could not be removed")
        << true << QStringList {a} << result(Error::NONE, {leftBehind}, {})
        << QStringList {t.encFailed, line(leftBehind), encCount(0, 1)} << 0 << false << false << QStringList();

    // A stopped run names the files it finished and those it left as they
    // were; the stop alone is no error, so its own closing line ends the log.
    const FileFailure stoppedA = failed(a, Kind::STOPPED);
    const FileFailure stoppedC = failed(c, Kind::STOPPED);
    // b is done and is named under encStoppedDone; a and c are named under stoppedLeft as bare
    // paths. The closing line uses encStoppedCount, and the advice follows because b is done.
    QTest::newRow("encryption stopped") << true << abc << result(Error::NONE, {stoppedA, stoppedC}, {b})
                                        << QStringList {t.encStoppedDone, b, t.stoppedLeft, a, c,
                                               t.encStoppedCount(1, 3), t.encAdvice}
                                        << 0 << true << false << QStringList {b};
    // The failures arrive as c then a, but the paths list a before c, so stopped files follow list
    // order. With nothing done, the encStoppedDone heading is left out.
    QTest::newRow("encryption stopped before any file was done")
        << true << QStringList {a, c} << result(Error::NONE, {stoppedC, stoppedA}, {})
        << QStringList {t.stoppedLeft, a, c, t.encStoppedCount(0, 2)} << 0 << false << false << QStringList();
    const FileFailure stoppedY = failed(y, Kind::STOPPED);
    QTest::newRow("decryption stopped") << false << xy << result(Error::NONE, {stoppedY}, {x})
                                        << QStringList {t.decStoppedDone, x, t.stoppedLeft, y, t.decStoppedCount(1, 2)}
                                        << 0 << true << false << QStringList {x};
    // Other failures keep their headings, and the run closes with the error count.
    const QString d = QStringLiteral("/d/d.txt");
    const FileFailure undeletedD = failed(d, Kind::DELETE_INPUT, EACCES);
    // The stop headings come before encFailed and encNotDeleted. Because there is a real failure,
    // the closing line is encCount rather than the stopped count: 2 of 4, since b and the
    // undeleted d count as done.
    QTest::newRow("encryption stopped, one file failed, one input stayed")
        << true << QStringList {a, b, c, d} << result(Error::NONE, {stoppedA, undeletedD, full}, {b})
        << QStringList {t.encStoppedDone, b, t.stoppedLeft, a, t.encFailed, line(full), t.encNotDeleted,
               line(undeletedD), encCount(2, 4), t.encAdvice}
        << 0 << true << false << QStringList {b, d};
    // An output of a stopped file that would not go stays behind, and is named.
    FileFailure stoppedLeftBehind = stoppedA;
    stoppedLeftBehind.notRemoved = {CryptFailure(Kind::REMOVE_OUTPUT, a + QStringLiteral(".crypt"), EACCES)};
    // A stopped file that left an output behind is shown by line() of its failure rather than by
    // its bare path. It still stands under stoppedLeft.
    QTest::newRow("stopped file left an output behind")
        << true << QStringList {a} << result(Error::NONE, {stoppedLeftBehind}, {})
        << QStringList {t.stoppedLeft, line(stoppedLeftBehind), t.encStoppedCount(0, 1)} << 0 << false << false
        << QStringList();
    // Stopped paths are escaped just as failed ones are.
    QTest::newRow("markup in stopped paths is escaped")
        << true << QStringList {marked, b} << result(Error::NONE, {failed(marked, Kind::STOPPED)}, {b})
        << QStringList {t.encStoppedDone, b, t.stoppedLeft, QStringLiteral("/d/&lt;b&gt;a&amp;amp;b&lt;/b&gt;.txt"),
               t.encStoppedCount(1, 2), t.encAdvice}
        << 0 << true << false << QStringList {b};
}

void TestRunReport::report()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, paths);
    QFETCH(BatchResult, batch);
    QFETCH(QStringList, paragraphs);
    QFETCH(int, firstFailure);
    QFETCH(bool, fullBarFirst);
    QFETCH(bool, clearList);
    QFETCH(QStringList, leavingPaths);

    // reportRun gets the batch, the paths in list order, the direction, and a fresh set of texts.
    const RunReport report = reportRun(batch, paths, encrypting, texts());
    QCOMPARE(report.paragraphs, paragraphs);
    QCOMPARE(report.firstFailure, firstFailure);
    QCOMPARE(report.fullBarFirst, fullBarFirst);
    QCOMPARE(report.clearList, clearList);
    QCOMPARE(report.leavingPaths, leavingPaths);
    // The others stay listed, in list order; after a wholly successful run none do.
    QStringList staying;
    // staying holds every listed path that does not leave, in list order, or nothing when the list
    // is cleared. For example, "encryption partly failed" lets b leave, so a and c stay.
    for (const QString &path : paths) {
        if (!clearList && !leavingPaths.contains(path))
            staying.append(path);
    }
    QCOMPARE(report.stayingPaths, staying);
}

// The heading and example texts pass through unchanged. Each path is escaped, and its newline is
// shown as a backslash followed by n, as in the report rows.
void TestRunReport::missingPadsAreListed()
{
    const QStringList missing {
        QStringLiteral("/d/a.txt.otp"), QStringLiteral("/d/<i>b</i> & c.otp"), QStringLiteral("/d/e\nf.otp")};
    QCOMPARE(missingPadsReport(missing, QStringLiteral("<b>missing</b>"), QStringLiteral("example")),
        QStringList({QStringLiteral("<b>missing</b>"), QStringLiteral("/d/a.txt.otp"),
            QStringLiteral("/d/&lt;i&gt;b&lt;/i&gt; &amp; c.otp"), QStringLiteral("/d/e\\nf.otp"),
            QStringLiteral("example")}));
}

void TestRunReport::countsInTheirPluralForms_data()
{
    // The closing line or folder note for a count, as each catalogue words it
    // (plain text: the markup in front is the log's).
    QTest::addColumn<std::function<QString()>>("line");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // Both helpers wrap the call in a std::function so it runs in countsInTheirPluralForms, after
    // the locale and catalogue are set. Called here instead, it would use whatever translator and
    // locale are current while the data is collected.
    const auto run = [](RunCount which, int done, int total) {
        return std::function<QString()>([=] { return runCountLine(which, done, total); });
    };
    const auto folder = [](int files) {
        return std::function<QString()>([=] { return folderAddedLine(QStringLiteral("/d/Fotos"), files); });
    };
    // The noun follows the total, not the done figure. 0 of 1 takes the singular (Datei, file,
    // was); 1 of 2 takes the plural.
    QTest::newRow("failed, 0 of 1") << run(RunCount::ENCRYPTION_FAILED, 0,
        1) << QStringLiteral("FEHLER: 0 von 1 Datei wurde verschlüsselt. Bitte beachte die Fehlermeldungen oben.")
                                    << QStringLiteral(
                                           "ERROR: 0 of 1 file was encrypted. Please read the error messages above.");
    QTest::newRow("failed, 1 of 2") << run(RunCount::DECRYPTION_FAILED, 1,
        2) << QStringLiteral("FEHLER: 1 von 2 Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.")
                                    << QStringLiteral(
                                           "ERROR: 1 of 2 files were decrypted. Please read the error messages above.");
    QTest::newRow("stopped, 0 of 1") << run(RunCount::DECRYPTION_STOPPED, 0, 1)
                                     << QStringLiteral("INFO: Angehalten: 0 von 1 Datei wurde entschlüsselt.")
                                     << QStringLiteral("INFO: Stopped: 0 of 1 file was decrypted.");
    QTest::newRow("stopped, 2 of 3") << run(RunCount::ENCRYPTION_STOPPED, 2, 3)
                                     << QStringLiteral("INFO: Angehalten: 2 von 3 Dateien wurden verschlüsselt.")
                                     << QStringLiteral("INFO: Stopped: 2 of 3 files were encrypted.");
    // Zero takes the plural in both languages, and one takes the singular.
    QTest::newRow("folder, none") << folder(0)
                                  << QStringLiteral("INFO: Aus dem Ordner /d/Fotos hinzugefügt: 0 Dateien.")
                                  << QStringLiteral("INFO: Added from the folder /d/Fotos: 0 files.");
    QTest::newRow("folder, one") << folder(1) << QStringLiteral("INFO: Aus dem Ordner /d/Fotos hinzugefügt: 1 Datei.")
                                 << QStringLiteral("INFO: Added from the folder /d/Fotos: 1 file.");
    // Grouping follows the default locale: 100.000 in German, 100,000 in English.
    QTest::newRow("folder, many") << folder(100000)
                                  << QStringLiteral("INFO: Aus dem Ordner /d/Fotos hinzugefügt: 100.000 Dateien.")
                                  << QStringLiteral("INFO: Added from the folder /d/Fotos: 100,000 files.");
    QTest::newRow("stopped, thousands") << run(RunCount::ENCRYPTION_STOPPED, 1500,
        20000) << QStringLiteral("INFO: Angehalten: 1.500 von 20.000 Dateien wurden verschlüsselt.")
                                        << QStringLiteral("INFO: Stopped: 1,500 of 20,000 files were encrypted.");
}

void TestRunReport::countsInTheirPluralForms()
{
    QFETCH(std::function<QString()>, line);
    QFETCH(QString, german);
    QFETCH(QString, english);
    registerResources();
    QTranslator translator;
    // Renders the HTML to plain text before comparing, so markup around the line drops out and
    // entities become characters.
    const auto plain = [](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    };
    // Counts are grouped as the locale writes them; a German window on a
    // German system, an English one on an English system.
    const QLocale previous;
    // The default-constructed QLocale above holds the default from before this test. It is put
    // back at the end, and the translator is removed, so the next row starts clean. Locale and
    // catalogue change together: one gives the grouping, the other the words.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installCatalogue(translator, QStringLiteral("countedtexts"), Language::GERMAN);
    QCOMPARE(plain(line()), german);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installCatalogue(translator, QStringLiteral("countedtexts"), Language::ENGLISH);
    QCOMPARE(plain(line()), english);
    QLocale::setDefault(previous);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_GUILESS_MAIN(TestRunReport)
#include "tst_runreport.moc"
