import './Skeleton.css';

/** A grey placeholder block standing in for content that is still loading. */
export function Skeleton({ width = '100%', height = 14 }: { width?: number | string; height?: number }) {
  return <span className="rv-skeleton" style={{ width, height }} aria-hidden="true" />;
}
