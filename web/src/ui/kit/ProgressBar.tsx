import { toneClass } from './tone';
import './ProgressBar.css';

export interface ProgressBarProps {
  value: number;
  tone?: string;
}

/** The value as a percentage between 0 and 100; a value that is not a number counts as 0. */
export function clampPercent(value: number): number {
  if (!Number.isFinite(value)) return value === Infinity ? 100 : 0;
  return Math.min(100, Math.max(0, value));
}

export function ProgressBar({ value, tone = 'mint' }: ProgressBarProps) {
  const percent = clampPercent(value);
  return (
    <div
      className={`progress-bar ${toneClass(tone)}`}
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(percent)}
    >
      <div className="progress-bar-fill" style={{ width: `${percent}%` }} />
    </div>
  );
}
