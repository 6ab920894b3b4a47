import { Skeleton } from './Skeleton';
import './PageSkeleton.css';

/** Stands in for a screen whose code is still loading: a header line, four figure tiles and five table rows. */
export function PageSkeleton() {
  return (
    <div className="rv-page-skeleton" role="status" aria-label="Loading page content" aria-busy="true">
      <span className="visually-hidden">Loading…</span>
      <div className="rv-page-skeleton__header">
        <Skeleton width={220} height={24} />
        <Skeleton width={360} height={14} />
      </div>
      <div className="rv-page-skeleton__tiles">
        {[0, 1, 2, 3].map((tile) => (
          <div key={tile} className="rv-page-skeleton__tile">
            <Skeleton width="45%" height={12} />
            <Skeleton width="65%" height={22} />
          </div>
        ))}
      </div>
      <div className="rv-page-skeleton__table">
        {[0, 1, 2, 3, 4].map((row) => (
          <div key={row} className="rv-page-skeleton__row">
            <Skeleton width="18%" />
            <Skeleton width="32%" />
            <Skeleton width="14%" />
            <Skeleton width="10%" />
          </div>
        ))}
      </div>
    </div>
  );
}
