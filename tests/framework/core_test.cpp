#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/core/buffer.h"
#include "framework/core/property_list.h"
#include "framework/core/thread_safty.h"
#include "tests/framework/threads.h"

namespace {

struct Mortal : Counted<IReference> {
  explicit Mortal(std::atomic<int>& deaths) : deaths{deaths} {}
  ~Mortal() override {
    const Ref<IReference> lastLook = this;
    ++deaths;
  }
  std::atomic<int>& deaths;
};

TEST(Reference, OfTwoRacingReleasesExactlyOneReturnsZero) {
  constexpr int kObjects = 20'000;
  std::atomic<int> deaths = 0, zeros = 0, arrived = 0;
  std::vector<IReference*> objects;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(new Mortal{deaths});
    ASSERT_EQ(objects.back()->AddRef(), 1);
    ASSERT_EQ(objects.back()->AddRef(), 2);
  }
  test::OnThreads(2, [&](int) {
    for (++arrived; arrived < 2;) std::this_thread::yield();
    for (IReference* const object : objects) zeros += object->Release() == 0;
  });
  EXPECT_EQ(zeros, kObjects);
  EXPECT_EQ(deaths, kObjects);
}

TEST(Buffer, KeepsItsLengthWithinABlockThatIsResized) {
  Ref<IBuffer> buffer = MakeRef<CMemAlloctorEx<CMemBuffer>>(8)->Alloc(100);  // Its allocator lives on through it.
  EXPECT_EQ(buffer->GetCapacity(), 8u);
  CopyToBuffer(*buffer, "0123456789", 10);
  EXPECT_EQ(buffer->GetLength(), 8u);

  ASSERT_TRUE(buffer->Resize(100'000));
  EXPECT_EQ(buffer->GetCapacity(), 100'000u);
  EXPECT_EQ(std::string_view(buffer->GetData(), buffer->GetLength()), "01234567");
  ASSERT_TRUE(buffer->Resize(3));
  EXPECT_EQ(std::string_view(buffer->GetData(), buffer->GetLength()), "012");

  EXPECT_FALSE(buffer->Resize(0));
  for (const Ref<IBuffer>& empty : {buffer, buffer->GetAlloctor()->Alloc(0)}) {
    EXPECT_FALSE(empty->GetBlock());
    EXPECT_EQ(empty->GetCapacity() + empty->GetLength(), 0u);
  }
}

TEST(Buffer, ReportsABlockThatCannotBeHad) {
  if (sizeof(void*) > 4) GTEST_SKIP() << "Every 32-bit size can be had here.";
  const auto alloctor = MakeRef<CMemAlloctorEx<CMemBuffer>>();
  EXPECT_FALSE(alloctor->Alloc(INT32_MAX));
  const Ref<IBuffer> buffer = alloctor->Alloc(4);
  EXPECT_FALSE(buffer->Resize(INT32_MAX));
  EXPECT_EQ(buffer->GetCapacity(), 4u);
}

TEST(TryLock, IsReentrantForItsOwnerAlone) {
  IThreadSaftyImpl lock;
  EXPECT_TRUE(lock.TryLock(3));
  EXPECT_TRUE(lock.TryLock(3));
  EXPECT_EQ(lock.Unlock(), 1);
  EXPECT_FALSE(lock.TryLock(5));
  EXPECT_EQ(lock.Unlock(), 0);
  EXPECT_EQ(lock.GetOwner(), 3);
  EXPECT_TRUE(lock.TryLock(5));
  EXPECT_EQ(lock.GetOwner(), 5);
}

TEST(TryLock, NeverLetsAFormerOwnerInBesideTheNewOne) {
  IThreadSaftyImpl lock;
  std::atomic<int> inside = 0, overlaps = 0;
  test::OnThreads(4, [&](int owner) {
    for (int i = 0; i < 500'000; ++i) {
      if (!lock.TryLock(owner)) continue;
      overlaps += ++inside != 1;
      --inside;
      lock.Unlock();
    }
  });
  EXPECT_EQ(overlaps, 0);
}

TEST(PropertyList, CountsEachEntryUnderConcurrentChange) {
  std::atomic<int> deaths = 0;
  IPropertyList_Impl list;
  EXPECT_FALSE(list.Add(nullptr));
  {
    const auto twice = MakeRef<Mortal>(deaths);
    EXPECT_FALSE(list.Remove(twice.Get()));
    list.Add(twice.Get());
    list.Add(twice.Get());
    EXPECT_TRUE(list.Remove(twice.Get()));
    EXPECT_FALSE(list.Remove(nullptr));
  }
  EXPECT_EQ(deaths, 0);
  list.Clear();
  EXPECT_EQ(deaths.exchange(0), 1);

  test::OnThreads(4, [&](int) {
    for (int i = 0; i < 500; ++i) {
      const auto entry = MakeRef<Mortal>(deaths);
      list.Add(entry.Get());
      if (i % 2) list.Remove(entry.Get());
    }
  });
  EXPECT_LE(deaths, 1000);
  list.Clear();
  EXPECT_EQ(deaths, 2000);
}

}  // namespace
