// Ownership of GObject references, so that no path forgets an unref.
#pragma once

#include <glib-object.h>

#include <memory>

namespace vorlin {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

/** Takes ownership of a reference the caller already holds. */
template <class T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>(object);
}

struct GFreeDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
};

using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

}  // namespace vorlin
