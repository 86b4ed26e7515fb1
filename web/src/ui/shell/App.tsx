// The page's root. The frame (sidebar, pages, overlays) grows here; for now it shows the
// workspace's name over a blank splash.
export function App() {
  return (
    <main style={{ display: 'grid', placeItems: 'center', height: '100vh', fontFamily: 'system-ui, sans-serif' }}>
      <h1 style={{ fontWeight: 600, letterSpacing: '-0.02em' }}>Vorlin</h1>
    </main>
  );
}
