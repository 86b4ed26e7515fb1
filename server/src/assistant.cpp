/*
 * Runs the assistant features. A request names one of six kinds; Assistant::run checks the kind
 * and payload, takes one unit of the user's daily quota from the store, asks a provider for a JSON
 * object and shapes it so each field the client reads has the expected type. makeProvider picks
 * the provider from settings: none, a TestProvider that builds canned Italian answers from the
 * payload locally, or an OpenAiProvider that posts a chat-completions request with libcurl and
 * pulls the JSON object out of the model's reply. Daily usage is keyed by the UTC date, and a
 * provider failure gives the unit back.
 */
#include "assistant.hpp"

#include <curl/curl.h>

#include <array>
#include <cstdio>
#include <ctime>

namespace vorlin {

namespace {

// fieldsOf, instructionsFor and TestProvider::answer name five kinds and treat anything else as
// transcript, so this list is what keeps unknown kinds out.
constexpr std::array<std::string_view, 6> kKinds{"briefing", "followup", "report", "card", "ask", "transcript"};

// Yields the fallback whenever getString finds no string under the key.
std::string str(const json::object& o, std::string_view key, std::string fallback = "") {
  return getString(o, key).value_or(std::move(fallback));
}

// Takes up to max non-empty "title" strings from the objects of an array field, skipping
// non-objects and untitled entries; a missing or non-array field gives an empty list.
json::array titlesOf(const json::object& payload, std::string_view list, std::size_t max) {
  json::array out;
  if (auto a = getArray(payload, list))
    for (const auto& v : *a)
      if (out.size() < max && v.is_object())
        if (auto t = getString(v.get_object(), "title"); t && !t->empty()) out.push_back(json::value(*t));
  return out;
}

json::object testBriefing(const json::object& p) {
  auto name = str(p, "name");
  json::array focus;
  for (auto list : {"todos", "due", "doing"})
    for (auto& t : titlesOf(p, list, 3))
      if (focus.size() < 3) focus.push_back(t);
  json::array watch = titlesOf(p, "blocked", 3);
  // Placeholders keep focus and watch from being empty.
  if (focus.empty()) focus.push_back("Nessuna scadenza urgente: scegli tu la priorità di oggi.");
  if (watch.empty()) watch.push_back("Nessuna card bloccata.");
  return {{"headline", name.empty() ? "Ecco la tua giornata" : "Buongiorno " + name + ", ecco la tua giornata"},
          {"focus", focus},
          {"watch", watch},
          {"tip", "Risposta di prova: configura un provider AI per un briefing vero."}};
}

json::object testFollowup(const json::object& p) {
  auto topic = str(p, "topic", "la card");
  auto who = str(p, "waitingFor");
  auto me = str(p, "myName");
  // The greeting names the recipient, and the signature names the sender, only when those fields
  // are non-empty.
  std::string message = "Ciao" + (who.empty() ? std::string() : " " + who) + ",\nti scrivo per un aggiornamento su \"" +
                        topic + "\". Mi servirebbe un tuo riscontro appena possibile.\nGrazie!" +
                        (me.empty() ? std::string() : "\n" + me);
  json::object out{{"message", message}};
  // A subject is added only for the email channel, as the instructions for this kind ask.
  if (str(p, "channel") == "email") out["subject"] = "Aggiornamento su: " + topic;
  return out;
}

json::object testReport(const json::object& p) {
  std::string name = "workstream";
  // The title falls back to the word workstream when there is no workstream object or no name in
  // it.
  if (auto ws = getObject(p, "workstream")) name = str(*ws, "name", name);
  std::string md = "## Sintesi\nReport di prova generato dal server.\n";
  // Sections come in this fixed order with up to ten titles each; an empty list omits its heading.
  for (auto [key, label] :
       {std::pair{"completed", "Completato"}, {"inProgress", "In corso"}, {"blocked", "Bloccato"}}) {
    auto titles = titlesOf(p, key, 10);
    if (titles.empty()) continue;
    md += "\n## " + std::string(label) + "\n";
    for (auto& t : titles) md += "- " + std::string(t.get_string()) + "\n";
  }
  return {{"title", "Report di stato: " + name}, {"markdown", md}};
}

json::object testCard(const json::object& p) {
  auto title = str(p, "title", "Card senza titolo");
  // Context keeps the first 300 bytes of the description; the remaining fields are fixed sample
  // content.
  json::object out{{"title", title},
                   {"userStory", "Come utente voglio \"" + title + "\" così da lavorare meglio."},
                   {"context", str(p, "description").substr(0, 300)},
                   {"acceptanceCriteria", json::array{"Il risultato è verificabile", "Il team ha rivisto la modifica"}},
                   {"checklist", json::array{"Chiarire i requisiti", "Realizzare", "Verificare"}},
                   {"openQuestions", json::array{"Chi approva il risultato?"}},
                   {"points", 3},
                   {"priority", "medium"}};
  // type is copied from the payload when it is a string, otherwise task.
  out["type"] = getString(p, "type").value_or("task");
  return out;
}

json::object testAsk(const json::object& p) {
  json::array ids;
  std::string answer = "Risposta di prova alla domanda: *" + str(p, "question") + "*\n";
  if (auto sources = getArray(p, "sources")) {
    for (const auto& s : *sources) {
      // At most three sources are cited, and sources without an id are skipped.
      if (!s.is_object() || ids.size() >= 3) continue;
      auto id = str(s.get_object(), "id");
      if (id.empty()) continue;
      ids.push_back(json::value(id));
      answer += "- " + str(s.get_object(), "title", "Fonte") + "\n";
    }
  }
  if (ids.empty()) answer += "Non ho trovato fonti pertinenti.";
  // Confidence is bassa when no source was cited and media otherwise.
  return {{"answer", answer}, {"confidence", ids.empty() ? "bassa" : "media"}, {"sourceIds", ids}};
}

json::object testTranscript(const json::object& p) {
  auto text = str(p, "text");
  // The date falls back to today, which also fills the action item's due date.
  auto date = str(p, "date", str(p, "today"));
  json::value workstreamId = nullptr;
  // Only the first workstream is considered; without a string id the field stays null.
  if (auto ws = getArray(p, "workstreams"); ws && !ws->empty() && ws->front().is_object())
    if (auto id = getString(ws->front().get_object(), "id")) workstreamId = *id;
  json::array participants;
  // A person counts as a participant when their name appears in the text as a case-sensitive
  // substring.
  if (auto people = getArray(p, "people"))
    for (const auto& v : *people)
      if (v.is_string() && !v.get_string().empty() && text.find(std::string(v.get_string())) != std::string::npos)
        participants.push_back(v);
  // The summary is the first 280 bytes of the transcript, or a fixed sentence when the text is
  // empty.
  auto summary = text.substr(0, 280);
  return {{"title", str(p, "title", "Riunione del " + date)},
          {"workstreamId", workstreamId},
          {"summary", summary.empty() ? "Trascrizione vuota." : summary},
          {"decisions", json::array{}},
          {"actionItems", json::array{json::object{{"text", "Rivedere il verbale della riunione"},
                                                   {"owner", ""},
                                                   {"due", str(p, "today")},
                                                   {"target", "todo"},
                                                   {"boardId", ""},
                                                   {"priority", "medium"}}}},
          {"needInfo", json::array{}},
          {"cardUpdates", json::array{}},
          {"participants", participants},
          {"risks", json::array{}}};
}

// The fields each result must carry, with the type the client reads.
enum class T { text, list, number, any };
// Any kind not named here gets the transcript fields, in line with the fallbacks of
// instructionsFor and TestProvider::answer.
std::vector<std::pair<const char*, T>> fieldsOf(const std::string& kind) {
  if (kind == "briefing") return {{"headline", T::text}, {"focus", T::list}, {"watch", T::list}};
  if (kind == "followup") return {{"message", T::text}};
  if (kind == "report") return {{"title", T::text}, {"markdown", T::text}};
  if (kind == "card")
    return {{"acceptanceCriteria", T::list}, {"checklist", T::list}, {"openQuestions", T::list}, {"points", T::any}};
  if (kind == "ask") return {{"answer", T::text}, {"confidence", T::text}, {"sourceIds", T::list}};
  return {{"title", T::text},        {"summary", T::text},  {"decisions", T::list},
          {"actionItems", T::list},  {"needInfo", T::list}, {"cardUpdates", T::list},
          {"participants", T::list}, {"risks", T::list},    {"workstreamId", T::any}};
}

// The returned text is appended to the system prompt and describes the JSON shape the model must
// return for that kind.
const char* instructionsFor(const std::string& kind) {
  if (kind == "briefing")
    return "Prepara il briefing del giorno. Rispondi con JSON: {\"headline\": testo, \"focus\": [3 testi], "
           "\"watch\": [testi], \"tip\": testo}.";
  if (kind == "followup")
    return "Scrivi un sollecito cortese nel canale indicato (teams o email). Rispondi con JSON: {\"subject\": testo "
           "solo per email, \"message\": testo}.";
  if (kind == "report")
    return "Scrivi un report di stato del workstream in markdown. Rispondi con JSON: {\"title\": testo, "
           "\"markdown\": testo}.";
  if (kind == "card")
    return "Migliora la card. Rispondi con JSON: {\"title\", \"userStory\", \"context\", \"acceptanceCriteria\": [], "
           "\"checklist\": [], \"openQuestions\": [], \"points\": numero o null, \"type\": epic|feature|story|task|bug|"
           "spike, \"priority\": urgent|high|medium|low}.";
  if (kind == "ask")
    return "Rispondi alla domanda usando solo le fonti date e citandole. Rispondi con JSON: {\"answer\": markdown, "
           "\"confidence\": alta|media|bassa, \"sourceIds\": [id delle fonti usate]}.";
  return "Analizza la trascrizione della riunione. Rispondi con JSON: {\"title\", \"workstreamId\", \"summary\", "
         "\"decisions\": [{\"text\",\"owner\"}], \"actionItems\": [{\"text\",\"owner\",\"due\",\"target\","
         "\"boardId\",\"priority\"}], \"needInfo\": [{\"text\",\"waitingFor\"}], \"cardUpdates\": [{\"cardId\","
         "\"note\",\"status\"}], \"participants\": [nomi], \"risks\": [testi]}.";
}

// libcurl write callback: returning a count other than size * n makes the transfer fail, which
// answer reports as providerFailed. Example: with 8 MiB minus 10 bytes already kept, a 100-byte
// chunk returns 0.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* out) {
  auto* body = static_cast<std::string*>(out);
  if (body->size() + size * n > 8 * 1024 * 1024) return 0;  // a runaway answer is cut off
  body->append(data, size * n);
  return size * n;
}

// Deleters let unique_ptr release the easy handle and the header list on every return path.
struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistCleanup {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// 502, because the failure lies with the upstream provider rather than with the request.
ApiError providerFailed() { return {502, "ai_failed", "L’assistente non ha risposto. Riprova."}; }

}  // namespace

bool isAssistantKind(std::string_view kind) {
  for (auto k : kKinds)
    if (k == kind) return true;
  return false;
}

// Formats the UTC calendar day as YYYY-MM-DD, so millis 0 gives 1970-01-01. It keys the daily
// assistant quota, so limits roll over at UTC midnight.
std::string utcDay(std::int64_t millis) {
  std::time_t t = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::array<char, 16> buf{};
  std::strftime(buf.data(), buf.size(), "%Y-%m-%d", &tm);
  return buf.data();
}

// Starts from a copy, so extra fields survive. A text or list field that is missing or of the
// wrong type becomes an empty string or array; an any field is added as null only when absent, so
// a present value of any type stays. Example: a card answer with points "3" keeps it, while a
// missing checklist becomes [].
json::object shapeResult(const std::string& kind, const json::object& raw) {
  json::object out = raw;
  for (auto [key, type] : fieldsOf(kind)) {
    auto it = out.find(key);
    bool ok = it != out.end() && (type == T::any || (type == T::text && it->value().is_string()) ||
                                  (type == T::list && it->value().is_array()));
    if (ok) continue;
    if (type == T::text)
      out[key] = "";
    else if (type == T::list)
      out[key] = json::array{};
    else if (it == out.end())
      out[key] = nullptr;
  }
  return out;
}

// Any kind not matched falls to the transcript answer, as in fieldsOf.
Result<json::object> TestProvider::answer(const std::string& kind, const json::object& payload) {
  if (kind == "briefing") return testBriefing(payload);
  if (kind == "followup") return testFollowup(payload);
  if (kind == "report") return testReport(payload);
  if (kind == "card") return testCard(payload);
  if (kind == "ask") return testAsk(payload);
  return testTranscript(payload);
}

OpenAiProvider::OpenAiProvider(std::string baseUrl, std::string key, std::string model, int timeoutSeconds)
    : baseUrl_(std::move(baseUrl)), key_(std::move(key)), model_(std::move(model)), timeoutSeconds_(timeoutSeconds) {}

Result<json::object> OpenAiProvider::answer(const std::string& kind, const json::object& payload) {
  // The system message is a fixed preamble plus the kind's instructions, the payload goes as the
  // user message in serialized JSON, and response_format asks the service for a JSON object.
  json::object request{
      {"model", model_},
      {"response_format", json::object{{"type", "json_object"}}},
      {"messages",
       json::array{json::object{{"role", "system"},
                                {"content", std::string("Sei l’assistente di Vorlin, uno spazio di lavoro in italiano. "
                                                        "Scrivi in italiano, in modo conciso. ") +
                                                instructionsFor(kind)}},
                   json::object{{"role", "user"}, {"content", json::serialize(payload)}}}}};
  std::string body = json::serialize(request), response;
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return std::unexpected(providerFailed());
  std::unique_ptr<curl_slist, SlistCleanup> headers;
  curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
  // The Authorization header is sent only when a key is configured, so endpoints that need no key
  // can be used.
  if (!key_.empty()) list = curl_slist_append(list, ("Authorization: Bearer " + key_).c_str());
  // headers now owns the list, which must outlive curl_easy_perform because the handle only points
  // at it.
  headers.reset(list);
  std::string url = baseUrl_ + "/chat/completions";
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  // libcurl does not copy POSTFIELDS; body stays alive until perform returns, and POSTFIELDSIZE
  // gives its exact length.
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  // The timeout bounds the whole transfer, in seconds.
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
  // NOSIGNAL stops libcurl from using signals for timeouts, which libcurl requires in
  // multi-threaded programs.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response);
  CURLcode rc = curl_easy_perform(curl.get());
  // status stays 0 when no response arrived, so a transport failure also fails the 2xx check.
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (rc != CURLE_OK || status < 200 || status >= 300) {
    // Neither the key nor the provider's answer (which may echo the request) goes to the log.
    std::fprintf(stderr, "assistant: provider call failed (%s, HTTP %ld)\n", curl_easy_strerror(rc), status);
    return std::unexpected(providerFailed());
  }
  auto parsed = parseObject(response);
  if (!parsed) return std::unexpected(providerFailed());
  // Only the message content of the first choice is used.
  auto choices = getArray(*parsed, "choices");
  if (!choices || choices->empty() || !choices->front().is_object()) return std::unexpected(providerFailed());
  auto message = getObject(choices->front().get_object(), "message");
  if (!message) return std::unexpected(providerFailed());
  auto content = getString(*message, "content").value_or("");
  // Some models wrap JSON in a code fence despite the response format.
  if (auto start = content.find('{'), end = content.rfind('}');
      start != std::string::npos && end != std::string::npos && end > start)
    content = content.substr(start, end - start + 1);
  // Example: a reply of ```json, a newline, {"a":1}, a newline and ``` is cut to {"a":1} before
  // parsing; text without a brace pair is parsed as it is.
  auto result = parseObject(content);
  if (!result) return std::unexpected(providerFailed());
  return *result;
}

std::unique_ptr<AssistantProvider> makeProvider(const Settings& s) {
  // off leaves the assistant without a provider, and run then answers 503.
  if (s.aiProvider == "off") return nullptr;
  // auto picks the real provider only when a key is set; auto without a key, and any other value,
  // falls back to TestProvider.
  if (s.aiProvider == "openai" || (s.aiProvider == "auto" && !s.aiKey.empty()))
    return std::make_unique<OpenAiProvider>(s.aiUrl, s.aiKey, s.aiModel, s.aiTimeoutSeconds);
  return std::make_unique<TestProvider>();
}

Assistant::Assistant(Store& store, const Settings& settings, std::unique_ptr<AssistantProvider> provider)
    : store_(store), settings_(settings), provider_(std::move(provider)) {}

Result<json::object> Assistant::status(const User& user) {
  // Reads today's count without consuming a unit.
  auto used = store_.assistantUsed(user.id, utcDay(nowMillis()));
  if (!used) return std::unexpected(used.error());
  return json::object{{"enabled", enabled()},
                      {"model", provider_ ? provider_->model() : ""},
                      {"used", *used},
                      {"limit", settings_.aiDailyLimit}};
}

Result<json::object> Assistant::run(const User& user, const std::string& kind, const json::object& body) {
  // Checks run in this order, so an unknown kind is a 404 even when the assistant is off, and a
  // request that fails any of them takes no quota.
  if (!isAssistantKind(kind)) return fail(404, "unknown_kind", "Funzione dell’assistente sconosciuta.");
  if (!provider_) return fail(503, "ai_disabled", "L’assistente AI non è configurato sul server.");
  const json::object* payload = getObject(body, "payload");
  if (!payload) return fail(400, "bad_request", "Richiesta non valida: manca il payload.");
  auto day = utcDay(nowMillis());
  // The unit is taken before the provider is called; a false result means the daily limit is
  // already reached, otherwise the value is the count returned below as usage.used.
  auto used = store_.useAssistant(user.id, day, settings_.aiDailyLimit);
  if (!used) return std::unexpected(used.error());
  if (!*used)
    return fail(429, "ai_limit",
                "Hai raggiunto il limite giornaliero dell’assistente (" + std::to_string(settings_.aiDailyLimit) +
                    " richieste): riprova domani.");
  // On failure the unit is handed back, the refund's own result is ignored, and the provider's
  // error is what the client sees.
  auto result = provider_->answer(kind, *payload);
  if (!result) {
    (void)store_.refundAssistant(user.id, day);  // a failed answer does not count against the day
    return std::unexpected(result.error());
  }
  // The result is always shaped for its kind, and mock is whatever the provider reports about
  // itself.
  return json::object{{"result", shapeResult(kind, *result)},
                      {"mock", provider_->mock()},
                      {"usage", json::object{{"used", **used}, {"limit", settings_.aiDailyLimit}}}};
}

}  // namespace vorlin
