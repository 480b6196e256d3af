// Counted byte buffers and their allocators. Neither has a lock: one thread at a time changes a buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/core/reference.h"

class IMemAlloctor;

class IBuffer : public IReference {
 public:
  virtual char* GetData() const = 0;
  virtual uint32_t GetLength() const = 0;
  // Returns the length stored, which is at most the capacity.
  virtual uint32_t SetLength(uint32_t length) = 0;
  virtual uint32_t GetCapacity() const = 0;
  virtual uint32_t GetBlockSize() const = 0;
  virtual void* GetBlock() const = 0;
  virtual Ref<IMemAlloctor> GetAlloctor() const = 0;
  // Returns the new block, or null.
  virtual void* Resize(uint32_t size) = 0;
  // Returns the previous block, and leaves the used length as it is.
  virtual void* Attach(void* block, uint32_t capacity) = 0;
  virtual uint32_t SetTag(uint32_t tag) { return std::exchange(tag_, tag); }
  virtual uint32_t GetTag() const { return tag_; }

 private:
  uint32_t tag_ = 0;
};

class IMemAlloctor : public IReference {
 public:
  static constexpr uint32_t kNoLimit = UINT32_MAX;

  // Null if there is no memory for the block.
  virtual Ref<IBuffer> Alloc(uint32_t size) = 0;
  virtual bool Free(IBuffer* buffer) = 0;
  virtual uint32_t GetMaxBlock() const = 0;
  // Null, with the buffer unchanged, if there is no memory. A size of 0 frees the block.
  virtual void* Realloc(IBuffer* buffer, uint32_t size) = 0;
  virtual Ref<IBuffer> AllocBuffer(uint32_t size) = 0;
};

// One heap block, which goes back to its allocator with the buffer.
class CMemBuffer : public Counted<IBuffer> {
 public:
  CMemBuffer(IMemAlloctor* alloctor, void* block, uint32_t capacity) noexcept
      : alloctor_{alloctor}, block_{block}, capacity_{capacity} {}
  ~CMemBuffer() override {
    if (alloctor_) alloctor_->Free(this);
  }

  char* GetData() const override { return static_cast<char*>(block_); }
  uint32_t GetLength() const override { return length_; }
  uint32_t SetLength(uint32_t length) override { return length_ = std::min(length, capacity_); }
  uint32_t GetCapacity() const override { return capacity_; }
  uint32_t GetBlockSize() const override { return capacity_; }
  void* GetBlock() const override { return block_; }
  Ref<IMemAlloctor> GetAlloctor() const override { return alloctor_; }
  void* Resize(uint32_t size) override { return alloctor_ ? alloctor_->Realloc(this, size) : nullptr; }
  void* Attach(void* block, uint32_t capacity) override {
    capacity_ = capacity;
    return std::exchange(block_, block);
  }

 private:
  const Ref<IMemAlloctor> alloctor_;
  void* block_;
  uint32_t length_ = 0;
  uint32_t capacity_;
};

// Makes buffers on the C run-time library's heap.
template <class Buffer>
class CMemAlloctorEx : public Counted<IMemAlloctor> {
 public:
  explicit CMemAlloctorEx(uint32_t maxBlock = kNoLimit) : maxBlock_{maxBlock} {}

  Ref<IBuffer> Alloc(uint32_t size) override { return AllocBuffer(size); }

  bool Free(IBuffer* buffer) override {
    if (buffer) free(buffer->GetBlock());
    return buffer != nullptr;
  }

  uint32_t GetMaxBlock() const override { return maxBlock_; }

  void* Realloc(IBuffer* buffer, uint32_t size) override {
    if (!buffer) return nullptr;
    void* const block = realloc(buffer->GetBlock(), size);
    if (!block && size != 0) return nullptr;
    buffer->Attach(block, size);
    buffer->SetLength(buffer->GetLength());  // A block that has shrunk holds less.
    return block;
  }

  Ref<IBuffer> AllocBuffer(uint32_t size) override {
    size = std::min(size, GetMaxBlock());
    std::unique_ptr<void, decltype(&free)> block{size != 0 ? malloc(size) : nullptr, free};
    if (!block && size != 0) return nullptr;
    // The block is released only after the object's own memory has been found.
    return new Buffer{this, block.release(), size};
  }

 private:
  const uint32_t maxBlock_;
};

// Fills a buffer from its start with as many of the bytes as it can hold.
inline void CopyToBuffer(IBuffer& buffer, const void* bytes, uint32_t length) {
  std::copy_n(static_cast<const char*>(bytes), buffer.SetLength(length), buffer.GetData());
}
