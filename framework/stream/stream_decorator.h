#pragma once

#include "framework/stream/stream.h"

// Binds a handler to the lifetime of its stream. `Handler` derives from IBaseStream::IBaseHandler and from IReference,
// leaves the counting to this class, and is constructed from the stream, as the stream's own class or any base of it.
// Its destructor runs after the stream's.
template <class Handler>
struct StreamDecorator_T {
  class CHandler final : public CAggRef, public Handler {
   public:
    template <class Stream, class... Args>
    explicit CHandler(Stream* stream, Args&&... args)
        : CAggRef{*stream}, Handler(stream, std::forward<Args>(args)...) {}

    int AddRef() override { return CAggRef::AddRef(); }
    int Release() override { return CAggRef::Release(); }
  };

  // Keeps both alive.
  struct Handle {
    Ref<CHandler> handler;
    IBaseStream* stream = nullptr;
  };
};

// Gives the stream a new handler, which the stream keeps for as long as it lives. Empty for a null stream.
template <class Handler, class Stream, class... Args>
typename StreamDecorator_T<Handler>::Handle MakeStreamHandler(Stream* stream, Args&&... args) {
  if (!stream) return {};
  auto handler = MakeRef<typename StreamDecorator_T<Handler>::CHandler>(stream, std::forward<Args>(args)...);
  stream->AddProperty(handler->GetInternalRef());
  stream->SetHandler(handler.Get());
  return {std::move(handler), stream};
}
