#pragma once
#include <memory>
#include <string>

#include "json.hpp"
#include "settings.hpp"
#include "store.hpp"

namespace vorlin {

bool isAssistantKind(std::string_view kind);

// Turns one assistant request into its result object.
class AssistantProvider {
 public:
  virtual ~AssistantProvider() = default;
  virtual Result<json::object> answer(const std::string& kind, const json::object& payload) = 0;
  virtual std::string model() const = 0;
  virtual bool mock() const = 0;
};

// Answers every kind from the payload alone: lets the whole product run without a model.
class TestProvider final : public AssistantProvider {
 public:
  Result<json::object> answer(const std::string& kind, const json::object& payload) override;
  std::string model() const override { return "vorlin-test"; }
  bool mock() const override { return true; }
};

// Any server that speaks OpenAI's chat-completions protocol.
class OpenAiProvider final : public AssistantProvider {
 public:
  OpenAiProvider(std::string baseUrl, std::string key, std::string model, int timeoutSeconds);
  Result<json::object> answer(const std::string& kind, const json::object& payload) override;
  std::string model() const override { return model_; }
  bool mock() const override { return false; }

 private:
  std::string baseUrl_, key_, model_;
  int timeoutSeconds_;
};

// Makes any provider's answer well-formed for the client: every field present with its type.
json::object shapeResult(const std::string& kind, const json::object& raw);

std::unique_ptr<AssistantProvider> makeProvider(const Settings& settings);

// The assistant endpoints: availability, the daily per-account limit, and the provider call.
class Assistant {
 public:
  Assistant(Store& store, const Settings& settings, std::unique_ptr<AssistantProvider> provider);
  Result<json::object> status(const User& user);
  Result<json::object> run(const User& user, const std::string& kind, const json::object& body);
  bool enabled() const { return provider_ != nullptr; }

 private:
  Store& store_;
  const Settings& settings_;
  std::unique_ptr<AssistantProvider> provider_;
};

std::string utcDay(std::int64_t millis);

}  // namespace vorlin
