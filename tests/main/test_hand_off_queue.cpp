// Files handed over by later starts, without a window: their order and the
// runs of paths that cannot be opened.
#include "HandOffQueue.hpp"

#include <gtest/gtest.h>

using kv::main::HandOffQueue;

// Six paths go in: the two under /a/ are openable and the four gone ones are not. Because gone1 to
// gone3 come one after another, they make a single run and are reported in one step. gone4 comes
// after two.itx, so it makes a second run of one.
TEST(HandOffQueue, OpensInOrderAndReportsEachRunOfRefusalsOnce)
{
    HandOffQueue q;
    for (const char *p : {"/a/one.itx", "/x/gone1", "/x/gone2", "/x/gone3", "/a/two.itx", "/x/gone4"})
        q.push(QString::fromLatin1(p));
    // Only this predicate decides whether the queue opens a path or refuses it.
    const auto openable = [](const QString &p) { return p.startsWith(QLatin1String("/a/")); };

    QStringList opened;
    QList<QStringList> reported;
    while (!q.empty()) {
        const HandOffQueue::Step s = q.next(openable);
        // Each step carries exactly one of the two: a path to open or a run of refused paths. A
        // step with both, or with neither, stops the test here.
        ASSERT_TRUE(s.open.isEmpty() != s.refused.isEmpty());
        if (s.refused.isEmpty())
            opened.append(s.open);
        else
            reported.append(s.refused);
    }
    EXPECT_EQ(opened, (QStringList{"/a/one.itx", "/a/two.itx"}));
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0], (QStringList{"/x/gone1", "/x/gone2", "/x/gone3"}));
    EXPECT_EQ(reported[1], QStringList{"/x/gone4"});
}

TEST(HandOffQueue, RefusalMessageNamesTheFirstAndCountsTheRest)
{
    // Only the file name part of the first path is shown. With n paths the second sentence counts
    // n-1, and it says "file" when there is one more and "files" when there are more.
    EXPECT_EQ(HandOffQueue::refusalMessage({"/x/gone.itx"}), QStringLiteral("Could not open gone.itx !"));
    EXPECT_EQ(HandOffQueue::refusalMessage({"/x/a", "/x/b"}),
              QStringLiteral("Could not open a !\r\n1 more file could not be opened either."));
    EXPECT_EQ(HandOffQueue::refusalMessage({"/x/a", "/x/b", "/x/c"}),
              QStringLiteral("Could not open a !\r\n2 more files could not be opened either."));
}
