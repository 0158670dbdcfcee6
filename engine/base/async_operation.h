#pragma once

namespace eng {

/// Something that finishes on a later frame: a file or web request, a background scene load.
/// A routine waits for it with `co_await until(operation)`; the runtime polls `isDone()` once a frame.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
};

}  // namespace eng
