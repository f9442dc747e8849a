#include "core/exam/AnswerBoxes.h"
#include "core/exam/OpenTasks.h"

#include <QTest>

#include <optional>

// One recorded step on a task: a box of a family, or typed text.
struct Step {
    char family; // 't' single, 'f' multiple, 's' grid, 'v' typed
    int row;     // grid row; unused otherwise
    int box;     // box or column 1 … 5
    QString typed;
};
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestAnswerBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordedForms_data();
    void recordedForms();
    void shownAgain_data();
    void shownAgain();
    void shapes_data();
    void shapes();
    void keys_data();
    void keys();
    void openTasks_data();
    void openTasks();
    void extraMaterial_data();
    void extraMaterial();
    void namesAreUnique();
};

static Step single(int box)
{
    return {'t', 0, box, {}};
}
static Step multiple(int box)
{
    return {'f', 0, box, {}};
}
static Step grid(int row, int column)
{
    return {'s', row, column, {}};
}
static Step typed(const QString &text)
{
    return {'v', 0, 0, text};
}

void TestAnswerBoxes::recordedForms_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("single choice Б") << QList<Step>{single(2)} << QStringLiteral("Б") << QStringLiteral("0100000");
    QTest::newRow("single choice changed to Д")
        << QList<Step>{single(1), single(5)} << QStringLiteral("Д") << QStringLiteral("0000100");
    QTest::newRow("multiple А and Г") << QList<Step>{multiple(1), multiple(4)} << QStringLiteral("А     Г      ")
                                      << QStringLiteral("1001000");
    QTest::newRow("multiple marked and unmarked")
        << QList<Step>{multiple(3), multiple(3)} << QString(13, u' ') << QStringLiteral("0000000");
    QTest::newRow("grid Б А Г В") << QList<Step>{grid(1, 2), grid(2, 1), grid(3, 4), grid(4, 3)}
                                  << QStringLiteral("Б А Г В      ") << QStringLiteral("1111000");
    QTest::newRow("grid row changed keeps the other rows")
        << QList<Step>{grid(1, 3), grid(3, 1), grid(3, 2)} << QStringLiteral("В   Б        ")
        << QStringLiteral("1010000");
    QTest::newRow("grid fifth row") << QList<Step>{grid(5, 4)} << QStringLiteral("        Г    ")
                                    << QStringLiteral("0000100");
    QTest::newRow("typed keeps blanks") << QList<Step>{typed(QStringLiteral(" весна "))} << QStringLiteral(" весна ")
                                        << QStringLiteral("0000000");
    QTest::newRow("typed emptied") << QList<Step>{typed(QStringLiteral("в")), typed(QString())} << QString()
                                   << QStringLiteral("0000000");
}

void TestAnswerBoxes::recordedForms()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QString, answer);
    QFETCH(QString, pattern);
    TaskSlot slot;
    for (const Step &step : steps) {
        switch (step.family) {
        case 't': AnswerBoxes::writeSingleChoice(slot, step.box); break;
        case 'f':
            AnswerBoxes::writeMultipleChoice(slot, step.box, !AnswerBoxes::isMultipleMarked(slot, step.box));
            break;
        case 's': AnswerBoxes::writeGridChoice(slot, step.row, step.box); break;
        case 'v': AnswerBoxes::writeTypedAnswer(slot, step.typed); break;
        }
    }
    QCOMPARE(slot.GivenAnswer, answer);
    QCOMPARE(slot.ChoicePattern, pattern);
}

void TestAnswerBoxes::shownAgain_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("singleMarked");
    QTest::addColumn<QList<int>>("gridColumns"); // rows 1 … 5

    QTest::newRow("Б marked") << QStringLiteral("0100000") << QString() << 2 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("nothing") << QStringLiteral("0000000") << QString(13, u' ') << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("sixth position shows none")
        << QStringLiteral("0000010") << QString() << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("seventh position shows none")
        << QStringLiteral("0000001") << QString() << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("grid rows 1 and 3") << QStringLiteral("1010000") << QStringLiteral("В   А        ") << 0
                                       << QList<int>{3, 0, 1, 0, 0};
    QTest::newRow("grid Д in row 4, none in row 5")
        << QStringLiteral("0001100") << QStringLiteral("      Д Д    ") << 0 << QList<int>{0, 0, 0, 5, 0};
    QTest::newRow("short answer") << QStringLiteral("1000000") << QStringLiteral("Б") << 1 << QList<int>{2, 0, 0, 0, 0};
}

void TestAnswerBoxes::shownAgain()
{
    QFETCH(QString, pattern);
    QFETCH(QString, answer);
    QFETCH(int, singleMarked);
    QFETCH(QList<int>, gridColumns);
    QCOMPARE(AnswerBoxes::markedSingleBox(pattern), singleMarked);
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(AnswerBoxes::gridColumn(answer, row), gridColumns.at(row - 1));
}

void TestAnswerBoxes::shapes_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<std::optional<int>>("single");
    QTest::addColumn<std::optional<int>>("multiple");
    QTest::addColumn<int>("gridRows"); // 0: the grid stays as it was
    QTest::addColumn<int>("gridColumns");
    QTest::addColumn<bool>("fifthColumn");

    const std::optional<int> none;
    QTest::newRow("4") << 4 << std::optional<int>(4) << std::optional<int>(4) << 4 << 4 << false;
    QTest::newRow("5") << 5 << std::optional<int>(5) << std::optional<int>(5) << 4 << 4 << true;
    QTest::newRow("6") << 6 << none << std::optional<int>(5) << 4 << 4 << true;
    QTest::newRow("7") << 7 << none << std::optional<int>(5) << 0 << 0 << false;
    QTest::newRow("44") << 44 << none << none << 4 << 4 << false;
    QTest::newRow("52") << 52 << none << none << 5 << 2 << false;
    QTest::newRow("53") << 53 << none << none << 5 << 3 << false;
    QTest::newRow("54") << 54 << none << none << 5 << 4 << false;
    QTest::newRow("55 is not a layout") << 55 << none << none << 0 << 0 << false;
    QTest::newRow("0") << 0 << none << none << 0 << 0 << false;
}

void TestAnswerBoxes::shapes()
{
    QFETCH(int, layout);
    QFETCH(std::optional<int>, single);
    QFETCH(std::optional<int>, multiple);
    QFETCH(int, gridRows);
    QFETCH(int, gridColumns);
    QFETCH(bool, fifthColumn);
    QCOMPARE(AnswerBoxes::singleChoiceBoxes(layout), single);
    QCOMPARE(AnswerBoxes::multipleChoiceBoxes(layout), multiple);
    const std::optional<AnswerBoxes::GridShape> shape = AnswerBoxes::gridShape(layout);
    QCOMPARE(shape.has_value(), gridRows != 0);
    if (shape)
        QVERIFY(*shape == (AnswerBoxes::GridShape{gridRows, gridColumns, fifthColumn}));
}

void TestAnswerBoxes::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("box");
    QTest::newRow("А") << QStringLiteral("А") << 1;
    QTest::newRow("small б") << QStringLiteral("б") << 2;
    QTest::newRow("Д") << QStringLiteral("Д") << 5;
    QTest::newRow("3") << QStringLiteral("3") << 3;
    QTest::newRow("5") << QStringLiteral("5") << 5;
    QTest::newRow("6 is no box") << QStringLiteral("6") << 0;
    QTest::newRow("Latin f is А's key") << QStringLiteral("f") << 1;
    QTest::newRow("comma is Б's key") << QStringLiteral(",") << 2;
    QTest::newRow("Latin D is В's key") << QStringLiteral("D") << 3;
    QTest::newRow("Latin u is Г's key") << QStringLiteral("u") << 4;
    QTest::newRow("Latin l is Д's key") << QStringLiteral("l") << 5;
    QTest::newRow("Е is no box") << QStringLiteral("Е") << 0;
    QTest::newRow("Latin A is no box") << QStringLiteral("A") << 0;
    QTest::newRow("nothing") << QString() << 0;
}

void TestAnswerBoxes::keys()
{
    QFETCH(QString, key);
    QFETCH(int, box);
    QCOMPARE(AnswerBoxes::boxForKey(key), box);
}

void TestAnswerBoxes::openTasks_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first"); // 0: none
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("forward"); // visited by next from the first

    const QString allOpen(100, u'0');
    QString rerun(100, u'1');
    rerun[1] = rerun[4] = rerun[8] = u'0';
    QTest::newRow("first run of 10") << allOpen << 10 << 1 << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("rerun 2, 5, 9 of 9") << rerun << 9 << 2 << 9 << QList<int>{2, 5, 9};
    QTest::newRow("rerun: 9 beyond the count") << rerun << 8 << 2 << 5 << QList<int>{2, 5};
    QTest::newRow("nothing open") << QString(100, u'1') << 9 << 0 << 0 << QList<int>{};
    QTest::newRow("short record counts as open") << QStringLiteral("11") << 4 << 3 << 4 << QList<int>{3, 4};
    QTest::newRow("no tasks") << allOpen << 0 << 0 << 0 << QList<int>{};
}

void TestAnswerBoxes::openTasks()
{
    QFETCH(QString, map);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, forward);
    QCOMPARE(OpenTasks::first(map, count).value_or(0), first);
    QCOMPARE(OpenTasks::last(map, count).value_or(0), last);
    QList<int> visited;
    for (std::optional<int> task = OpenTasks::first(map, count); task; task = OpenTasks::next(map, *task, count))
        visited.append(*task);
    QCOMPARE(visited, forward);
    QList<int> backward;
    for (std::optional<int> task = OpenTasks::last(map, count); task; task = OpenTasks::previous(map, *task))
        backward.prepend(*task);
    QCOMPARE(backward, forward);
}

void TestAnswerBoxes::extraMaterial_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("file");
    const int none = int(ExtraMaterial::None), text = int(ExtraMaterial::ReadingText),
              picture = int(ExtraMaterial::Picture);
    QTest::newRow("5/8") << 5 << 8 << none << QString();
    QTest::newRow("5/9") << 5 << 9 << text << QStringLiteral("sourcer\\5\\text.txt");
    QTest::newRow("5/17") << 5 << 17 << text << QStringLiteral("sourcer\\5\\text.txt");
    QTest::newRow("5/18") << 5 << 18 << none << QString();
    QTest::newRow("9/5") << 9 << 5 << none << QString();
    QTest::newRow("9/6") << 9 << 6 << picture << QString();
    QTest::newRow("9/8") << 9 << 8 << picture << QString();
    QTest::newRow("9/9") << 9 << 9 << none << QString();
    QTest::newRow("9/32") << 9 << 32 << none << QString();
    QTest::newRow("9/33") << 9 << 33 << text << QStringLiteral("sourcer\\9\\text.txt");
    QTest::newRow("9/40") << 9 << 40 << text << QStringLiteral("sourcer\\9\\text.txt");
    QTest::newRow("1/9") << 1 << 9 << none << QString();
    QTest::newRow("4/35") << 4 << 35 << none << QString();
}

void TestAnswerBoxes::extraMaterial()
{
    QFETCH(int, section);
    QFETCH(int, task);
    QFETCH(int, material);
    QFETCH(QString, file);
    QCOMPARE(int(extraMaterialFor(section, task)), material);
    QCOMPARE(readingTextFileFor(section, task), file);
}

void TestAnswerBoxes::namesAreUnique()
{
    QStringList images;
    QStringList labels;
    const auto add = [](QStringList &names, const char *name) {
        if (name)
            names.append(QString::fromLatin1(name));
    };
    for (int i = 0; i < 5; ++i) {
        add(images, AnswerBoxes::SingleBoxNames[i]);
        add(images, AnswerBoxes::MultipleBoxNames[i]);
        add(labels, AnswerBoxes::SingleLetterNames[i]);
        add(labels, AnswerBoxes::MultipleLetterNames[i]);
        add(labels, AnswerBoxes::GridColumnLetterNames[i]);
        add(labels, AnswerBoxes::GridRowNumberNames[i]);
        for (int c = 0; c < 5; ++c)
            add(images, AnswerBoxes::GridBoxNames[i][c]);
    }
    for (int i = 0; i < MaxTasks; ++i) {
        add(images, AnswerBoxes::AcceptedMarkNames[i]);
        add(labels, AnswerBoxes::TaskNumberNames[i]);
    }
    QCOMPARE(images.size(), 34 + 40);
    QCOMPARE(labels.size(), 20 + 40);
    QCOMPARE(QSet<QString>(images.begin(), images.end()).size(), images.size());
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
}

QTEST_APPLESS_MAIN(TestAnswerBoxes)
#include "tst_answerboxes.moc"
