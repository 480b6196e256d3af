#include "platform/com/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class Probe : public com::ObjectRoot, public IPersist {
 public:
  Probe(std::function<HRESULT()> construct, int& releases) : construct_{std::move(construct)}, releases_{releases} {}

  HRESULT FinalConstruct() override {
    const ComPtr<IPersist> passing = this;
    return construct_();
  }

  void FinalRelease() noexcept override {
    const ComPtr<IPersist> passing = this;
    ++releases_;
  }

  STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override { return Offer<IPersist>(iid, this); }

 private:
  std::function<HRESULT()> construct_;
  int& releases_;
};

TEST(ComObject, IsDestroyedOnceHoweverItsConstructionEnds) {
  const std::pair<std::function<HRESULT()>, HRESULT> kCases[] = {
      {[] { return S_OK; }, S_OK},
      {[] { return E_ACCESSDENIED; }, E_ACCESSDENIED},
      {[]() -> HRESULT { throw std::bad_alloc{}; }, E_OUTOFMEMORY},
      {[]() -> HRESULT { throw std::logic_error{"anything"}; }, E_FAIL},
  };
  for (const auto& [construct, expected] : kCases) {
    int releases = 0;
    ComPtr<IPersist> probe;
    EXPECT_EQ(com::CreateOut<Probe>(probe.GetAddressOf(), construct, releases), expected);
    EXPECT_EQ(com::ModuleLock::IsHeld(), SUCCEEDED(expected));
    probe.Reset();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(com::ModuleLock::IsHeld());
  }
}

}  // namespace
